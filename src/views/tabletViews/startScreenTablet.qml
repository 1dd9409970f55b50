import QtQuick
import QtQuick.Controls
import Quvera

ScreenView {
    id: startScreenTablet
    objectName: "startScreenTablet"

    property alias logic: logic

    StartScreenTabletLogic {
        id: logic
        onIconFadeIn: iconFadeIn.restart()
    }

    onViewActivate: logic.activate()

    Rectangle {
        anchors.fill: parent
        color: AirProjectPhone.backgroundColor
    }

    Row {
        id: startCanvas
        objectName: "startCanvas"
        anchors.centerIn: parent
        spacing: AirProjectPhone.myFontSize
        visible: logic.startCanvasVisible

        Text {
            id: languageIcon
            anchors.verticalCenter: parent.verticalCenter
            text: "Quvera"
            color: "white"
            font.pixelSize: AirProjectPhone.myFontSize
            font.bold: true
        }
        Text {
            objectName: "lessonCount"
            anchors.verticalCenter: parent.verticalCenter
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
