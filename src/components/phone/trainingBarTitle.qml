import QtQuick
import Quvera

// The title of a training screen's action bar: it shrinks to fit beside the
// buttons instead of cutting the word, and sits centred in the iOS look.
Text {
    anchors.fill: parent
    color: Theme.textPrimary
    font.pixelSize: Theme.phoneFontTitle
    font.bold: true
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Theme.phoneFontSmall
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Settings.isIOS ? Text.AlignHCenter : Text.AlignLeft
}
