import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// The lesson's grammar notes, the first stage of the training where a
// lesson has them.
ScreenView {
    id: grammarScreen
    objectName: "grammarPhone"

    property alias logic: logic

    actionBarVisible: true
    title: logic.title
    TrainingBarFit {
        id: barFit
        title: logic.title
        backCaption: logic.backCaption
        nextCaption: logic.nextCaption
        barWidth: grammarScreen.width
    }

    titleContent: TrainingBarTitle { objectName: "screenTitle"; text: logic.title }
    keyHandler: function(key) { return logic.keyDown(key) }

    GrammarPhoneLogic { id: logic }

    navigationContent: [
        TrainingBarButton { objectName: "homeButton"; iconName: "back"; caption: logic.backCaption; onClicked: logic.backMainMenu() },
        TrainingBarButton { objectName: "backButton2"; iosLook: true; symbolOnly: barFit.symbolsOnly; iconName: "back32"; caption: logic.backCaption; onClicked: logic.backMainMenu() }
    ]
    actionContent: [
        TrainingBarButton { objectName: "forwardButton1"; iconName: "forward"; caption: logic.nextCaption; onClicked: logic.toSlideshow() },
        Item { objectName: "forwardSpacer"; Layout.preferredWidth: 0 },
        TrainingBarButton {
            objectName: "forwardButton2"; iosLook: true; symbolOnly: barFit.symbolsOnly; iconName: "forward_ios"; caption: logic.nextCaption; chevronAfter: true
            onClicked: logic.toSlideshow()
        }
    ]

    Rectangle { anchors.fill: parent; color: Theme.white }
    BackgroundPhone { }

    Rectangle {
        id: sheet
        anchors.fill: parent
        anchors.margins: Theme.spacingL
        radius: Theme.radiusLarge
        color: Qt.rgba(1, 1, 1, 0.92)
        border.color: Theme.borderBlue
        border.width: 1

        Flickable {
            id: scroller
            objectName: "grammarScroller"
            anchors.fill: parent
            anchors.margins: Theme.spacingXL
            contentWidth: width
            contentHeight: ta1.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { }

            // A read-only text edit rather than a text: its document is open
            // to the controller, which sets the headings at the sheet's sizes.
            TextEdit {
                id: ta1
                objectName: "ta1"
                width: scroller.width
                readOnly: true
                selectByMouse: false
                activeFocusOnPress: false
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.Wrap
                color: Theme.textPrimary
                font.pixelSize: Ui.fontPx(28 * Settings.fontSizeMultiplier * Settings.disabledFontSizeMultiplier)
                // The sheet and the notes are applied after the next update, once the area exists.
                Component.onCompleted: {
                    logic.assignGrammar()
                    Ui.afterNextUpdate(ta1, function() { logic.showIn(ta1.textDocument) })
                }
            }
        }
    }
}
