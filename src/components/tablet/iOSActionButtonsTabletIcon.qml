import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The iOS-look back button: the back symbol, with the caption when one is given.
IOSActionButtonsTablet {
    objectName: "iOSActionButtonsTabletIcon"
    icon.source: Artwork.icon("back32", Ui.rightToLeft)
    display: text.length > 0 ? AbstractButton.TextBesideIcon : AbstractButton.IconOnly
    leftPadding: Math.round((text.length > 0 ? Theme.spacingL : Theme.spacingM) * Settings.scalingFactiorUI)
    rightPadding: Math.round((text.length > 0 ? Theme.spacingXL : Theme.spacingM) * Settings.scalingFactiorUI)
}
