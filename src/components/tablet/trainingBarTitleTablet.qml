import QtQuick
import Quvera

// The title of a tablet training screen's action bar: it shrinks to fit
// beside the buttons, and sits centred in the iOS look.
Text {
    anchors.fill: parent
    leftPadding: Theme.spacingS
    rightPadding: Theme.spacingS
    color: Theme.textPrimary
    font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontTitle))
    font.weight: Font.DemiBold
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Settings.isIOS ? Text.AlignHCenter : Text.AlignLeft
}
