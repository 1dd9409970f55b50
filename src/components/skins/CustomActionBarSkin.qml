import QtQuick
import Quvera

// The action bar's background: the border graphic, and one white rectangle
// over it that lets the border's top line and its bottom band show.
Item {
    id: skin
    objectName: "CustomActionBarSkin"
    implicitHeight: Theme.actionBarHeight

    // One pixel at 240 dpi, two in the 320 class.
    readonly property int fillTop: Artwork.applicationDensityClass === 320 ? 2 : 1
    readonly property int bottomBand: 5

    Item {
        id: backgroundActionBar
        objectName: "backgroundActionBar"
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: Theme.borderBlue
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: skin.bottomBand + 2
            color: Theme.appBlue
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.appBlue }
                GradientStop { position: 1; color: Theme.appBlueDark }
            }
        }
    }

    Rectangle {
        objectName: "actionBarFill"
        x: 0
        y: skin.fillTop
        width: skin.width
        height: skin.height - skin.bottomBand
        color: "#FFFFFF"
    }
}
