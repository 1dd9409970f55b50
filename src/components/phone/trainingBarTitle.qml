import QtQuick
import Quvera

// The title of a training screen's action bar: a title too long for its line
// takes a second one, and is drawn smaller only as far as two lines need;
// it sits centred in the iOS look.
Text {
    anchors.fill: parent
    color: Theme.textPrimary
    font.pixelSize: Theme.barTitleFont
    font.bold: true
    wrapMode: Text.WordWrap
    maximumLineCount: 2
    fontSizeMode: Text.Fit
    minimumPixelSize: Theme.phoneFontSmall
    lineHeight: 0.9
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Settings.isIOS ? Text.AlignHCenter : Text.AlignLeft
}
