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
    readonly property int decodeSize: Math.max(16, Math.min(400, Math.ceil(Math.max(cardImage.width, cardImage.height) * AppShell.viewScale)))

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
        // Decoded at the size it is drawn in the window (square, as the crop
        // needs), never above the pictures' own 400: a larger decode only
        // costs memory twice over, in the picture and in its texture.
        sourceSize.width: card.decodeSize
        sourceSize.height: card.decodeSize
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
        mipmap: true
        clip: true
    }
}
