import QtQuick
import Quvera

Item {
    id: startScreenTablet
    objectName: "startScreenTablet"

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
