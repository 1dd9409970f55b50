import QtQuick
import Quvera

// The title of a tablet training screen's action bar: it fits itself beside
// the buttons, and sits centred in the iOS look.
Text {
    anchors.fill: parent
    leftPadding: Theme.spacingS
    rightPadding: Theme.spacingS
    color: Theme.textPrimary
    font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontTitle))
    font.weight: Font.DemiBold
    // The bar's height is fixed: the largest size at which the title fits,
    // on a second line where one is not enough.
    fontSizeMode: Text.Fit
    wrapMode: Text.WordWrap
    minimumPixelSize: 12
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Settings.isIOS ? Text.AlignHCenter : Text.AlignLeft
}
