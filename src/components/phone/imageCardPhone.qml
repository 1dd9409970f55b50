import QtQuick
import Quvera

// The picture of one item, from the course's folder of plain pictures. The
// placing screen offers room (maxWidth, maxHeight); the card never grows past
// 300 by 225 and keeps that aspect.
Rectangle {
    id: card
    objectName: "imageCardPhone"

    property string itemFileName
    property int picNumber: 0
    property real maxWidth: 300
    property real maxHeight: 225
    readonly property string styleName: "quizImageContainer"
    readonly property alias cardImage: cardImage
    readonly property int decodeSize: Math.max(16, Math.min(400, Math.ceil(Math.max(cardImage.width, cardImage.height) * AppShell.viewScale)))

    width: Math.max(0, Math.min(300, maxWidth, maxHeight * 4 / 3))
    height: width * 3 / 4
    rotation: 0
    radius: Theme.radiusLarge
    color: Theme.white
    border.color: Theme.borderBlue
    border.width: 2

    // While the file loads, or when it is missing: a quiet tile.
    Rectangle {
        anchors.fill: cardImage
        radius: Theme.radiusMedium
        color: Theme.borderBlue
        opacity: 0.35
        visible: cardImage.status !== Image.Ready
    }

    Image {
        id: cardImage
        objectName: "cardImage"
        anchors.fill: parent
        anchors.margins: Theme.spacingXS + 2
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
