import QtQuick
import QtQuick.Controls.Basic
import Quvera

// A labelled button of the phone action bar in the iOS look.
Button {
    id: button
    property real cornerRadius: Theme.radiusMedium
    font.pixelSize: Theme.phoneFontSmall
    font.weight: Font.DemiBold
    leftPadding: Theme.spacingM
    rightPadding: Theme.spacingM
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingS
    implicitHeight: Theme.buttonHeight
    icon.width: Theme.smallIconSize
    icon.height: Theme.smallIconSize
    background: IOSButtonSkin { host: button }
    contentItem: Item {}
}
