import QtQuick
import Quvera

// A screen title in the action bar beside a back button: the body size,
// shrinking rather than cutting off a long title in a narrow bar.
Text {
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: parent ? parent.width : implicitWidth
    font.pixelSize: Theme.phoneFontBody
    font.bold: true
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Theme.phoneFontSmall - 4
    color: Theme.textPrimary
    elide: Text.ElideRight
    // Set, so that a right-to-left stage puts it beside the back button whatever its script.
    horizontalAlignment: Text.AlignLeft
}
