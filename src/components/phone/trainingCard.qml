import QtQuick
import Quvera

// The picture card of the training screens: the item's picture inside a
// bordered white card, and a quiet placeholder while there is none.
Rectangle {
    id: card

    property url picture

    color: Theme.white
    radius: Theme.radiusLarge
    border.color: Theme.borderBlue
    border.width: 2

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: Theme.spacingS
        radius: Theme.radiusMedium
        color: Qt.rgba(Theme.borderBlue.r, Theme.borderBlue.g, Theme.borderBlue.b, 0.18)
        clip: true

        Image {
            id: cardImage
            objectName: "cardImage"
            anchors.fill: parent
            source: card.picture
            fillMode: Image.PreserveAspectFit
            asynchronous: false
            smooth: true
            mipmap: true
        }
        Text {
            anchors.centerIn: parent
            visible: cardImage.status !== Image.Ready
            text: "…"
            color: Theme.borderBlue
            font.pixelSize: Theme.phoneFontTitle * 2
        }
    }
}
