import QtQuick
import Quvera

Item {
    id: startScreen
    objectName: "startScreen"

    Rectangle {
        anchors.fill: parent
        color: AirProjectPhone.backgroundColor
    }
    Text {
        anchors.centerIn: parent
        text: "Quvera"
        color: "white"
        font.pixelSize: AirProjectPhone.myFontSize
    }
}
