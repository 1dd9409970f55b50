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
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // The strip's height is fixed: a second line first, then smaller.
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 12
    }
}
