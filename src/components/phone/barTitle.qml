import QtQuick
import Quvera

// A screen title in the action bar beside a back button: a title too long for
// its line takes a second one, and is drawn smaller only as far as two lines need.
Text {
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: parent ? parent.width : implicitWidth
    height: parent ? parent.height : implicitHeight
    font.pixelSize: Theme.barTitleFont - 2
    font.bold: true
    wrapMode: Text.WordWrap
    maximumLineCount: 2
    fontSizeMode: Text.Fit
    minimumPixelSize: Theme.phoneFontSmall
    lineHeight: 0.9
    verticalAlignment: Text.AlignVCenter
    color: Theme.textPrimary
    elide: Text.ElideRight
    // Set, so that a right-to-left stage puts it beside the back button whatever its script.
    horizontalAlignment: Text.AlignLeft
}
