import QtQuick
import QtQuick.Controls.Basic
import Quvera

// A modal callout anchored to its owner: below it where it fits, else above.
// Made anew for each tap and gone once closed.
CalloutButtonSkinInnerClass0 {
    id: callout

    readonly property real stageHeight: Ui.stageHeight > 0 ? Ui.stageHeight : 800
    // The owner's lower edge on the stage.
    readonly property real ownerBottom: {
        if (!owner || !owner.Window.window)
            return 0
        return owner.mapToItem(null, 0, owner.height).y / AppShell.viewScale
    }
    readonly property bool fitsBelow: ownerBottom + implicitHeight + 2 * margins <= stageHeight

    width: Math.max(owner ? owner.width : 0, 300)
    y: fitsBelow ? owner.height + skin.arrowHeight : -implicitHeight - skin.arrowHeight
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: destroy()
}
