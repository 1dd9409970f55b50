import QtQuick
import Quvera

// Whether a training screen's iOS bar shows its chevrons alone: where the back
// and forward captions would leave the title less than its longest word needs
// at its own size.
QtObject {
    property string title
    property string backCaption
    property string nextCaption
    property real barWidth

    readonly property FontMetrics titleFont: FontMetrics { font.pixelSize: Theme.barTitleFont; font.bold: true }
    readonly property FontMetrics captionFont: FontMetrics { font.pixelSize: Theme.phoneFontBody }
    // A chevron button: the symbol, the gap to its caption and the button's padding.
    readonly property real chevronWidth: Theme.smallIconSize + 2 + 2 * Theme.spacingS

    readonly property real longestWord: {
        let widest = 0
        for (const word of title.split(/\s+/))
            widest = Math.max(widest, titleFont.advanceWidth(word))
        return widest
    }
    readonly property bool symbolsOnly: Settings.isIOS
        && barWidth - 4 * Theme.spacingS - 2 * chevronWidth
           - captionFont.advanceWidth(backCaption) - captionFont.advanceWidth(nextCaption) < longestWord + Theme.spacingL
}
