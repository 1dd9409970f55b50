import QtQuick
import Quvera

// A faded picture laid into the lower right corner of a phone screen.
Rectangle {
    id: background
    objectName: "backgroundPhone"

    property url backImgCls: Artwork.picture("background")
    property url backImgCls160: Artwork.picture("background160")
    property real backgroundAlpha: 0.4

    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    width: 360
    height: 300
    color: "#FFFFFF"
    border.color: Theme.borderBlue
    border.width: 0

    Image {
        objectName: "backgroundPicture"
        anchors.fill: parent
        source: Artwork.densityClass === 160 ? background.backImgCls160 : background.backImgCls
        opacity: background.backgroundAlpha
        // A mirrored screen puts the container in the lower left corner: the
        // picture turns with it, so that its hills run out at the screen's edge
        // rather than end at a hard edge in the middle of the screen.
        mirror: Ui.rightToLeft
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
