import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The Android-look action-bar button of the tablet training screens: a flat
// icon. Hidden, and out of the layout, in the iOS look.
ToolButton {
    id: button

    property string iconName: ""
    property string caption: ""

    visible: !Settings.isIOS
    Layout.fillHeight: true
    implicitHeight: Theme.actionBarHeight - 5
    implicitWidth: Math.round(Ui.tpx(Theme.actionBarHeight))
    focusPolicy: Qt.NoFocus
    Accessible.name: caption

    contentItem: Item {
        IconImage {
            anchors.centerIn: parent
            source: button.iconName ? Artwork.icon(button.iconName, Ui.rightToLeft) : ""
            sourceSize: Qt.size(Math.round(Ui.tpx(Theme.iconSize)), Math.round(Ui.tpx(Theme.iconSize)))
            color: Theme.appBlue
        }
    }
    background: Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.spacingXS
        radius: Theme.radiusMedium
        color: Theme.appBlue
        opacity: button.down ? 0.14 : 0
    }
}
