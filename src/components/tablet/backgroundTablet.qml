import QtQuick
import Quvera

// A faded picture laid near the lower right corner of a tablet screen,
// 20 pixels above its bottom edge.
Rectangle {
    id: background
    objectName: "backgroundTablet"

    property url backImgCls: Artwork.picture("background")
    property url backImgCls160: Artwork.picture("background160")
    property real backgroundAlpha: 0.4

    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 20
    width: 480
    height: 400
    color: "#FFFFFF"
    border.color: Theme.borderBlue
    border.width: 0

    Image {
        objectName: "backgroundPicture"
        anchors.fill: parent
        source: Artwork.densityClass === 160 ? background.backImgCls160 : background.backImgCls
        opacity: background.backgroundAlpha
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
