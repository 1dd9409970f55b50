import QtQuick
import QtQuick.Controls.impl
import Quvera

// A small tappable icon of the phone labels: a round press shade and the
// icon in the application's blue.
Item {
    id: tap
    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor: Theme.appBlue
    signal tapped()

    implicitWidth: iconSize + Theme.spacingS * 2
    implicitHeight: iconSize + Theme.spacingS * 2

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        radius: width / 2
        color: Theme.appBlue
        opacity: area.pressed ? 0.16 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.fadeShort } }
    }
    IconImage {
        anchors.centerIn: parent
        width: tap.iconSize
        height: tap.iconSize
        sourceSize.width: tap.iconSize
        sourceSize.height: tap.iconSize
        source: tap.iconName.length ? Artwork.icon(tap.iconName) : ""
        color: tap.iconColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: tap.tapped()
    }
}
