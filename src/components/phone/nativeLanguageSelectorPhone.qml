import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The native-language selector: a button that opens the callout of native
// languages. It tells its screen when a change starts and when the items
// have been rebuilt in the new language.
Item {
    id: selector
    objectName: "nativeLanguageSelectorPhone"

    property alias langB: langB
    property alias logic: logic
    // The callout open now, if any.
    property QtObject callout: null

    signal loadingNewNative()
    signal loadingNewNativeCompleted()

    implicitWidth: langB.implicitWidth
    implicitHeight: langB.implicitHeight

    NativeLanguageLogic {
        id: logic
        onNamedEvent: (type) => {
            if (type === "loadingNewNative")
                selector.loadingNewNative()
            else if (type === "loadingNewNativeCompleted")
                selector.loadingNewNativeCompleted()
        }
    }

    Component {
        id: calloutComponent
        LanguageCallout {}
    }

    function langB_clicked() {
        const c = calloutComponent.createObject(langB, { outerDocument: selector })
        callout = c
        c.open()
    }

    ChoiceButton {
        id: langB
        objectName: "langB"
        anchors.fill: parent
        text: logic.caption
        busy: logic.loading
        enabled: !logic.loading
        onClicked: selector.langB_clicked()
    }
}
