import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// An action-bar button of the tablet's Android look: an icon with its
// caption. Hidden, it leaves the bar's layout.
ToolButton {
    id: barButton
    property string iconName
    icon.source: iconName.length > 0 ? Artwork.icon(iconName, Ui.rightToLeft) : ""
    icon.width: Ui.tpx(Theme.smallIconSize)
    icon.height: Ui.tpx(Theme.smallIconSize)
    icon.color: Theme.appBlue
    // A bar without room for the captions shows the icons alone.
    property bool compact: false
    display: text.length > 0 && !compact ? AbstractButton.TextBesideIcon : AbstractButton.IconOnly
    font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
    font.weight: Font.DemiBold
    palette.buttonText: Theme.appBlue
    leftPadding: Ui.tpx(Theme.spacingM)
    rightPadding: Ui.tpx(text.length > 0 ? Theme.spacingL : Theme.spacingM)
    spacing: Ui.tpx(Theme.spacingS)
    implicitHeight: Theme.actionBarHeight - 5
    Layout.preferredWidth: visible ? implicitWidth : 0
    background: Rectangle {
        radius: Theme.radiusMedium
        color: Theme.appBlue
        opacity: barButton.down ? 0.14 : 0
    }
}
