import QtQuick
import Quvera

// The thin blue strip the tablet question labels carry; the label sets its width.
Rectangle {
    objectName: "progressBarTablet"
    property int canvasWidthX: 0
    height: 4
    color: "#3B8CB6"
    border.width: 0
}
