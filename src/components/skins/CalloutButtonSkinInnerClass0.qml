import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The callout of a CalloutButtonSkin button: a modal pop-up just under its
// owner; the window's edges push it inwards.
Popup {
    id: callout
    objectName: "CalloutButtonSkinInnerClass0"

    property Item owner: parent
    // Optional pointer towards the owner; BoxyCalloutSkin gives it no width.
    property Item arrow: null
    readonly property BoxyCalloutSkin skin: background

    // A pop-up lies outside the stage: it takes the stage's scale itself, so
    // that it is laid out in stage units as its owner is.
    scale: AppShell.viewScale
    transformOrigin: Popup.TopLeft
    x: 0
    y: owner ? owner.height + (skin ? skin.arrowHeight : 0) : 0
    margins: Theme.spacingS
    padding: skin ? skin.frameThickness : 0
    modal: true
    dim: false

    background: BoxyCalloutSkin {}

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.fadeShort } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.fadeShort } }
}
