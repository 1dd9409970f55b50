import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// The lesson's grammar notes on the tablet, the first stage of the training
// where a lesson has them.
ScreenView {
    id: grammarScreen
    objectName: "grammarTablet"

    property alias logic: logic

    actionBarVisible: true
    title: logic.title
    titleContent: TrainingBarTitleTablet { objectName: "screenTitle"; text: logic.title }
    keyHandler: function(key) { return logic.keyDown(key) }

    GrammarTabletLogic { id: logic }

    // The sheet is detached when the stage starts to turn; its end does nothing.
    Connections {
        target: Ui
        function onOrientationChanging() { logic.changingOrientationNow() }
        function onOrientationChanged() { logic.changeOrientationNow() }
    }

    navigationContent: [
        IOSActionButtonsTabletIcon {
            objectName: "backButton2"
            visible: Settings.isIOS
            _label: logic.backCaption
            Layout.alignment: Qt.AlignVCenter
            onClicked: logic.backMainMenu()
        },
        TrainingBarButtonTablet { objectName: "homeButton"; iconName: "back"; caption: logic.backCaption; onClicked: logic.backMainMenu() }
    ]
    actionContent: [
        IOSActionButtonsTablet {
            objectName: "forwardButton2"
            visible: Settings.isIOS
            _label: logic.nextCaption
            Layout.alignment: Qt.AlignVCenter
            onClicked: logic.toSlideshow()
        },
        TrainingBarButtonTablet { objectName: "forwardButton1"; iconName: "forward"; caption: logic.nextCaption; onClicked: logic.toSlideshow() },
        Item { objectName: "forwardSpacer"; Layout.preferredWidth: Theme.spacingXS }
    ]

    Rectangle { anchors.fill: parent; color: Theme.white }
    BackgroundTablet { objectName: "backgroundTablet" }

    HeaderTablet {
        id: header
        objectName: "grammarHeader"
        anchors.top: parent.top
        height: implicitHeight
        panelHeaderText: logic.headerText
    }

    Rectangle {
        id: stageBox
        objectName: "stageBox"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: Math.round(Ui.tpx(Theme.spacingXL))
        anchors.bottomMargin: Math.round(Ui.tpx(Theme.spacingXL))
        // A readable measure: the full width in portrait, a centred column in landscape.
        width: Math.min(parent.width - 2 * Math.round(Ui.tpx(Theme.spacingXXL)), Math.round(Ui.tpx(1100)))
        radius: Math.round(Ui.tpx(Theme.radiusLarge))
        color: Qt.rgba(1, 1, 1, 0.92)
        border.color: Theme.borderBlue
        border.width: Math.max(1, Math.round(Ui.tpx(1)))

        Flickable {
            id: scroller
            objectName: "grammarScroller"
            anchors.fill: parent
            anchors.margins: Math.round(Ui.tpx(Theme.spacingXXL))
            contentWidth: width
            contentHeight: ta1.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollSignTablet { }

            TextEdit {
                id: ta1
                objectName: "ta1"
                // A gutter at the end of the lines for the scroll bar.
                width: scroller.width - Math.round(Ui.tpx(Theme.spacingL))
                readOnly: true
                selectByMouse: false
                activeFocusOnPress: false
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.Wrap
                color: Theme.textPrimary
                font.pixelSize: Ui.fontPx(32 * Settings.fontSizeMultiplier * Settings.disabledFontSizeMultiplier * Settings.scalingFactiorUI)
                // The sheet and the notes are applied after the next update, once the area exists.
                Component.onCompleted: {
                    logic.assignGrammar()
                    Ui.afterNextUpdate(ta1, function() { logic.showIn(ta1.textDocument) })
                }
            }
        }
    }
}
