import QtQuick
import Quvera

// The blue strip with one line of text that heads a tablet panel or screen.
Rectangle {
    id: header
    objectName: "headerTablet"

    property string panelHeaderText

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.round(72 * Settings.scalingFactiorUI)
    color: Qt.rgba(Theme.panelBlue.r, Theme.panelBlue.g, Theme.panelBlue.b, Theme.panelOpacity)
    border.width: 0

    Text {
        objectName: "panelHeaderText"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingXL
        anchors.rightMargin: Theme.spacingXL
        text: header.panelHeaderText
        color: Theme.textOnBlue
        font.pixelSize: Math.round(Theme.tabletFontTitle * Settings.scalingFactiorUI)
        // A long caption (a localisation row) shrinks to its one line before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(font.pixelSize * 0.6)
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
