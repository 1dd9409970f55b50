import QtQuick
import Quvera

// The picture card of the tablet training screens: the item's picture in a
// bordered white card, a quiet placeholder while there is none.
Rectangle {
    id: card

    property url picture

    color: Theme.white
    radius: Math.round(Ui.tpx(Theme.radiusLarge))
    border.color: Theme.borderBlue
    border.width: Math.max(2, Math.round(Ui.tpx(2)))

    Rectangle {
        anchors.fill: parent
        anchors.margins: Math.round(Ui.tpx(Theme.spacingM))
        radius: Math.round(Ui.tpx(Theme.radiusMedium))
        color: Qt.rgba(Theme.borderBlue.r, Theme.borderBlue.g, Theme.borderBlue.b, 0.18)
        clip: true

        Image {
            id: cardImage
            objectName: "cardImage"
            anchors.fill: parent
            source: card.picture
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
        Text {
            anchors.centerIn: parent
            visible: cardImage.status !== Image.Ready
            text: "…"
            color: Theme.borderBlue
            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontTitle * 2))
        }
    }
}
