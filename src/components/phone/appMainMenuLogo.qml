import QtQuick
import Quvera

// The course mark, centred between two spacers.
Column {
    objectName: "appMainMenuLogo"
    spacing: 0

    Item {
        width: 1
        height: Theme.spacingXL
    }
    Image {
        objectName: "logoPicture"
        anchors.horizontalCenter: parent.horizontalCenter
        source: Artwork.picture("logo")
        width: 300
        height: 250
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    Item {
        width: 1
        height: Theme.spacingXL
    }
}
