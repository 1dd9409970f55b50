import QtQuick
import QtQuick.Controls.Basic
import Quvera

// A modal callout anchored to its owner: below it where it fits, else above;
// where neither side holds all rows it takes the roomier side and the list
// scrolls, and only where that side holds less than a few rows it lies over
// its owner, as tall as the stage allows. Made anew for each tap and gone once
// closed.
CalloutButtonSkinInnerClass0 {
    id: callout

    readonly property real stageHeight: Ui.stageHeight > 0 ? Ui.stageHeight : 800
    readonly property real gap: skin ? skin.arrowHeight : 0
    // The owner's upper edge on the stage, taken once the callout is made.
    readonly property real ownerTop: {
        if (!owner || !owner.Window.window)
            return 0
        return owner.mapToItem(null, 0, 0).y / AppShell.viewScale
    }
    // Measured within the stage, also for an owner scrolled (partly) out of sight.
    readonly property real roomBelow: stageHeight - Math.max(0, ownerTop + (owner ? owner.height : 0)) - gap - margins
    readonly property real roomAbove: Math.min(stageHeight, ownerTop) - gap - margins
    // The height of a list row: a list cut short ends on half a row, which
    // shows that it scrolls.
    property real rowHeight: Theme.buttonHeight + Theme.spacingS
    // A side that holds three rows and a half takes a list cut short: better
    // than covering the button it belongs to.
    readonly property real sideRoom: 3.5 * rowHeight + Theme.spacingS
    readonly property bool fitsBelow: implicitHeight <= roomBelow
    readonly property bool fitsAbove: implicitHeight <= roomAbove
    readonly property bool below: fitsBelow
        || (!fitsAbove && roomBelow >= roomAbove && roomBelow >= sideRoom)
    readonly property bool above: !below && (fitsAbove || roomAbove >= sideRoom)
    readonly property real room: below ? roomBelow : above ? roomAbove : stageHeight - 2 * margins

    // As wide as its owner, or as its rows need, within the stage.
    width: Math.min(Math.max(owner ? owner.width : 0, contentWidthNeeded),
                    (Ui.stageWidth > 0 ? Ui.stageWidth : 480) - 2 * margins)
    readonly property real contentWidthNeeded: (contentItem ? contentItem.implicitWidth : 300) + leftPadding + rightPadding
    height: implicitHeight <= room ? implicitHeight
        : Math.max(rowHeight, (Math.floor((room - Theme.spacingS) / rowHeight - 0.5) + 0.5) * rowHeight + Theme.spacingS)
    // Flush with the owner's outer edge: the value buttons sit at the end of their rows.
    x: !owner ? 0 : Ui.rightToLeft ? 0 : owner.width - width
    readonly property real wantedY: below ? (owner ? owner.height : 0) + gap
       : above ? -height - gap
       : ((owner ? owner.height : 0) - height) / 2
    // Kept on the stage.
    y: Math.max(margins - ownerTop, Math.min(wantedY, stageHeight - margins - height - ownerTop))
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: BoxyCalloutSkin { backgroundCornerRadius: Theme.radiusMedium }
    onOpened: if (contentItem && contentItem.showCurrent) contentItem.showCurrent()
    onClosed: destroy()
}
