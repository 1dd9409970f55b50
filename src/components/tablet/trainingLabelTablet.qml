import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Quvera

// A text label of the tablet training screens: target or native text in its
// family and size, centred on a bordered panel, with an optional loudspeaker
// that reports "AudioButtonClicked".
Rectangle {
    id: label

    property string labelText: ""
    property string fontFamily: ""
    property real pixelSize: Theme.tabletFontTitle
    property bool nativeStyle: false
    property bool loudSpeakerOn: false

    signal audioButtonClicked()

    radius: Math.round(Ui.tpx(Theme.radiusLarge))
    color: nativeStyle ? Qt.tint(Theme.white, Qt.rgba(Theme.borderBlue.r, Theme.borderBlue.g, Theme.borderBlue.b, 0.3)) : Theme.white
    border.color: Theme.borderBlue
    border.width: nativeStyle ? 0 : Math.max(2, Math.round(Ui.tpx(2)))

    Text {
        objectName: "labelX"
        anchors.fill: parent
        anchors.leftMargin: Math.round(Ui.tpx(Theme.spacingXL)) + (label.loudSpeakerOn ? speaker.width : 0)
        anchors.rightMargin: Math.round(Ui.tpx(Theme.spacingXL)) + (label.loudSpeakerOn ? speaker.width : 0)
        anchors.topMargin: Math.round(Ui.tpx(Theme.spacingS))
        anchors.bottomMargin: Math.round(Ui.tpx(Theme.spacingS))
        text: label.labelText
        font.family: label.fontFamily.length > 0 ? label.fontFamily : Qt.application.font.family
        font.pixelSize: Ui.fontPx(label.pixelSize)
        fontSizeMode: Text.Fit
        minimumPixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: label.nativeStyle ? Theme.textSecondary : Theme.textPrimary
    }

    ToolButton {
        id: speaker
        objectName: "loudspeaker"
        visible: label.loudSpeakerOn
        anchors.right: parent.right
        anchors.rightMargin: Math.round(Ui.tpx(Theme.spacingM))
        anchors.verticalCenter: parent.verticalCenter
        width: Math.round(Ui.tpx(Theme.buttonHeight + Theme.spacingM))
        height: width
        focusPolicy: Qt.NoFocus
        onClicked: label.audioButtonClicked()
        contentItem: IconImage {
            source: Artwork.icon("loudspeaker")
            sourceSize: Qt.size(Math.round(Ui.tpx(Theme.iconSize)), Math.round(Ui.tpx(Theme.iconSize)))
            color: Theme.appBlue
        }
        background: Rectangle {
            radius: width / 2
            color: Theme.appBlue
            opacity: speaker.down ? 0.18 : 0.08
        }
    }
}
