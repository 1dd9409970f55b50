import QtQuick
import QtQuick.Controls.Basic
import Quvera

// A flat icon button of the phone action bar (Android look).
ToolButton {
    id: button
    property string iconName
    icon.source: iconName.length > 0 ? Artwork.icon(iconName, Ui.rightToLeft) : ""
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: Theme.appBlue
    display: AbstractButton.IconOnly
    implicitWidth: Theme.actionBarHeight - 5
    implicitHeight: Theme.actionBarHeight - 5
    background: Rectangle {
        radius: Theme.radiusMedium
        color: Theme.appBlue
        opacity: button.down ? 0.14 : 0
    }
}
