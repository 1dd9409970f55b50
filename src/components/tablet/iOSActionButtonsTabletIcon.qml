import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The iOS-look back button: the back symbol, with the caption when one is given.
IOSActionButtonsTablet {
    objectName: "iOSActionButtonsTabletIcon"
    icon.source: Artwork.icon("back32", Ui.rightToLeft)
    display: text.length > 0 ? AbstractButton.TextBesideIcon : AbstractButton.IconOnly
    // The narrower side is the symbol's, at the right when mirrored.
    leftPadding: Math.round((text.length > 0 ? (mirrored ? Theme.spacingXL : Theme.spacingL) : Theme.spacingM) * Settings.scalingFactiorUI)
    rightPadding: Math.round((text.length > 0 ? (mirrored ? Theme.spacingL : Theme.spacingXL) : Theme.spacingM) * Settings.scalingFactiorUI)
}
