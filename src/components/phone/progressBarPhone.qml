import QtQuick
import Quvera

// The thin blue strip the big question labels carry; the label sets its width.
Rectangle {
    objectName: "progressBarPhone"
    height: 4
    color: "#3B8CB6"
    border.width: 0
}
