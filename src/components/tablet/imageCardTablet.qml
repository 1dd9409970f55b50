import QtQuick
import Quvera

// The picture of one item, from the course's folder of plain pictures. The
// card takes the whole height of its holder; the placing layout gives it
// its width.
Rectangle {
    id: card
    objectName: "imageCardTablet"

    property string itemFileName
    property int picNumber: 0
    readonly property string styleName: "quizImageContainer"
    readonly property alias cardImage: cardImage

    height: parent ? parent.height : implicitHeight
    rotation: 0
    radius: Ui.tpx(Theme.radiusLarge)
    color: Theme.white
    border.color: Theme.borderBlue
    border.width: Math.max(2, Math.round(Ui.tpx(2)))

    // While the file loads, or when it is missing: a quiet tile.
    Rectangle {
        anchors.fill: cardImage
        radius: Ui.tpx(Theme.radiusMedium)
        color: Theme.borderBlue
        opacity: 0.35
        visible: cardImage.status !== Image.Ready
    }

    Image {
        id: cardImage
        objectName: "cardImage"
        anchors.fill: parent
        anchors.margins: Ui.tpx(Theme.spacingS)
        source: LabelRules.pictureUrl(card.itemFileName)
        sourceSize.width: 400
        sourceSize.height: 400
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
        mipmap: true
        clip: true
    }
}
