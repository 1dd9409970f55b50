import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Controls.impl
import Quvera

// An action-bar button of the training screens in one of the two looks:
// Android a flat icon, iOS a chevron with its caption. The one whose look
// does not fit Settings.isIOS is hidden and leaves the layout.
ToolButton {
    id: button

    property bool iosLook: false
    property string iconName: ""
    property string caption: ""
    // An iOS caption reads after its chevron on a back button, before it on a forward one.
    property bool chevronAfter: false
    // The iOS look's chevron alone, where the bar is short of room for the title.
    property bool symbolOnly: false

    visible: iosLook === Settings.isIOS
    Layout.fillHeight: true
    implicitHeight: Theme.actionBarHeight - 5
    implicitWidth: iosLook ? iosRow.implicitWidth + 2 * Theme.spacingS : Theme.actionBarHeight - 5
    focusPolicy: Qt.NoFocus
    Accessible.name: caption

    contentItem: Item {
        IconImage {
            visible: !button.iosLook
            anchors.centerIn: parent
            source: button.iosLook || !button.iconName ? "" : Artwork.icon(button.iconName, Ui.rightToLeft)
            sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
            color: Theme.appBlue
        }
        Row {
            id: iosRow
            visible: button.iosLook
            anchors.centerIn: parent
            spacing: 2
            layoutDirection: button.chevronAfter ? Qt.RightToLeft : Qt.LeftToRight
            IconImage {
                anchors.verticalCenter: parent.verticalCenter
                source: button.iosLook && button.iconName ? Artwork.icon(button.iconName, Ui.rightToLeft) : ""
                sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
                color: Theme.appBlue
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: !button.symbolOnly
                text: button.caption
                color: Theme.appBlue
                font.pixelSize: Theme.phoneFontBody
            }
        }
    }
    background: Rectangle {
        radius: Theme.radiusMedium
        color: Theme.appBlue
        opacity: button.down ? 0.14 : 0
    }
}
