import QtQuick
import QtQuick.Controls
import Quvera

ScreenView {
    id: startScreen
    objectName: "startScreen"

    property alias logic: logic

    StartScreenLogic {
        id: logic
        canvasWidth: startCanvas.width
        onIconFadeIn: iconFadeIn.restart()
    }

    onViewActivate: logic.activate()

    Rectangle {
        anchors.fill: parent
        color: AirProjectPhone.backgroundColor
    }

    Column {
        id: startCanvas
        objectName: "startCanvas"
        anchors.centerIn: parent
        width: parent.width
        spacing: AirProjectPhone.myFontSize / 2

        Text {
            id: languageIcon
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quvera"
            color: "white"
            font.pixelSize: AirProjectPhone.myFontSize
            font.bold: true
        }
        Text {
            objectName: "lessonCount"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: ContentLists.lessonCount > 0
            text: ContentLists.lessonCount + " lessons"
            color: "white"
            font.pixelSize: AirProjectPhone.myFontSize * 0.6
        }
    }

    NumberAnimation {
        id: iconFadeIn
        target: languageIcon
        property: "opacity"
        from: 0
        to: 1
        duration: 500
    }
}
