import QtQuick
import QtQuick.Controls.Basic
import Quvera

// An iOS-look action-bar button with a text caption.
Button {
    id: control
    objectName: "iOSActionButtonsTablet"

    property string _label
    // The style value iOSButtonSkin reads.
    property real cornerRadius: Theme.radiusMedium

    text: _label
    font.pixelSize: Math.round(Theme.tabletFontSmall * Settings.scalingFactiorUI)
    font.weight: Font.DemiBold
    leftPadding: Math.round(Theme.spacingXL * Settings.scalingFactiorUI)
    rightPadding: leftPadding
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingS
    spacing: Theme.spacingXS
    implicitHeight: Math.max(implicitBackgroundHeight, Math.round(Theme.buttonHeight * Settings.scalingFactiorUI))
    icon.width: Math.round(Theme.smallIconSize * Settings.scalingFactiorUI)
    icon.height: Math.round(Theme.smallIconSize * Settings.scalingFactiorUI)

    contentItem: Item {}
    background: IOSButtonSkin { host: control }
}
