import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The callout of native languages a native-language selector opens.
AutoCallout {
    id: callout
    objectName: "LanguageCallout"

    // The selector that opened it; the change runs there.
    property Item outerDocument: null
    readonly property var lang: outerDocument ? outerDocument.logic.lang : []
    property alias scriptList3: scriptList3

    owner: outerDocument ? outerDocument.langB : parent

    // A row selects; no row changes nothing and the callout stays open.
    function langSelected(index) {
        if (index < 0 || index >= lang.length)
            return
        scriptList3.currentIndex = index
        close()
        outerDocument.logic.langSelected(index)
    }

    contentItem: CalloutList {
        id: scriptList3
        objectName: "scriptList3"
        rows: callout.lang
        valueRole: "nativeIso"
        currentValue: Settings.nativeISO
        onChosen: (index) => callout.langSelected(index)
    }
}
