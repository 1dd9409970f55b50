import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// The first phone screen: the course logo over the lesson list, the action
// menu, and a swipe to the right for the main menu.
ScreenView {
    id: startScreen
    objectName: "startScreen"

    property alias logic: logic
    property alias lessonSelector: lessonSelector

    keyHandler: function(key) { return logic.keyDown(key) }
    actionBarVisible: true
    title: Texts.at(7, Settings.nativeISO)
    actionContent: [
        PhoneActionMenu {
            id: actionMenu
            Layout.minimumWidth: implicitWidth
            rows: [
                { sub_key: "settings", caption: Texts.at(115, Settings.nativeISO), icon: "settings" },
                { sub_key: "about", caption: Texts.at(141, Settings.nativeISO), icon: "help" },
                { sub_key: "exit", caption: Texts.at(125, Settings.nativeISO), icon: "cancel" }
            ]
            onChosen: (subKey) => logic.menuChosen(subKey)
        }
    ]

    StartScreenLogic {
        id: logic
        canvasWidth: startCanvas.width
        onIconFadeIn: iconFadeIn.restart()
    }

    onViewActivate: logic.activate()

    Rectangle {
        objectName: "screenBackground"
        anchors.fill: parent
        color: Theme.screenBackground
    }

    BackgroundPhone {}

    SwipeArea {
        id: swipes
        anchors.fill: parent
        onSwiped: (offsetX, offsetY) => logic.swiped(offsetX)

        // Portrait: the logo above the list; landscape: beside it.
        Item {
            id: startCanvas
            objectName: "startCanvas"
            anchors.fill: parent

            AppMainMenuLogo {
                id: languageIcon
                objectName: "languageIcon"
                // Unseen until its fade at the activation, so it is drawn once, not with the
                // screen's own fade and then again from nothing.
                opacity: 0
                x: Ui.landscape ? (parent.width * 0.38 - width) / 2 + (Ui.rightToLeft ? parent.width * 0.62 : 0) : (parent.width - width) / 2
                y: Ui.landscape ? (parent.height - height) / 2 : 0
                scale: Ui.landscape ? 0.9 : 0.72
                transformOrigin: Ui.landscape ? Item.Center : Item.Top
            }

            Rectangle {
                id: listCard
                objectName: "lessonListCard"
                x: Ui.landscape && !Ui.rightToLeft ? parent.width * 0.38 : Theme.spacingL
                y: Ui.landscape ? Theme.spacingL : languageIcon.height * languageIcon.scale
                width: Ui.landscape ? parent.width * 0.62 - Theme.spacingL : parent.width - 2 * Theme.spacingL
                height: parent.height - y - Theme.spacingL
                radius: Theme.radiusLarge
                color: Theme.panelOnBlue
                border.color: Theme.borderBlue
                border.width: 1
                clip: true

                LessonSelectorPhone {
                    id: lessonSelector
                    anchors.fill: parent
                    anchors.margins: 1
                    onAllowQuiz: logic.openMainMenu()
                }
            }
        }
    }

    NumberAnimation {
        id: iconFadeIn
        target: languageIcon
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.fadeActivity
    }
}
