import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Quvera

// A text label of the training screens: one line of target or native text
// in its family and size, centred on a bordered panel, with an optional
// loudspeaker that reports "AudioButtonClicked".
Rectangle {
    id: label

    property string labelText: ""
    property string fontFamily: ""
    property real pixelSize: Theme.phoneFontTitle
    property bool nativeStyle: false
    property bool loudSpeakerOn: false
    property int ySizeHeight: 120

    signal audioButtonClicked()

    implicitHeight: ySizeHeight
    radius: Theme.radiusLarge
    color: nativeStyle ? Qt.tint(Theme.white, Qt.rgba(Theme.borderBlue.r, Theme.borderBlue.g, Theme.borderBlue.b, 0.3)) : Theme.white
    border.color: Theme.borderBlue
    border.width: nativeStyle ? 0 : 2

    Text {
        id: labelX
        objectName: "labelX"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingL + (label.loudSpeakerOn ? speaker.width : 0)
        anchors.rightMargin: Theme.spacingL + (label.loudSpeakerOn ? speaker.width : 0)
        anchors.topMargin: Theme.spacingXS
        anchors.bottomMargin: Theme.spacingXS
        text: label.labelText
        font.family: label.fontFamily.length > 0 ? label.fontFamily : Qt.application.font.family
        font.pixelSize: Ui.fontPx(label.pixelSize)
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.phoneFontSmall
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
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.buttonHeight + Theme.spacingS
        height: width
        focusPolicy: Qt.NoFocus
        onClicked: label.audioButtonClicked()
        contentItem: IconImage {
            source: Artwork.icon("loudspeaker")
            sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
            color: Theme.appBlue
        }
        background: Rectangle {
            radius: width / 2
            color: Theme.appBlue
            opacity: speaker.down ? 0.18 : 0.08
        }
    }
}
