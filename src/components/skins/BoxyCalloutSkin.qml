import QtQuick
import Qt5Compat.GraphicalEffects
import Quvera

// The callouts' look: a flat, square white sheet with a drop shadow; the
// content lies directly on it.
Item {
    id: skin
    objectName: "BoxyCalloutSkin"

    property Item contentBackgroundInset: null
    property bool dropShadowVisible: true
    property bool backgroundGradient: false
    property real contentCornerRadius: 0
    property real backgroundCornerRadius: 0
    property real frameThickness: 0
    property real arrowWidth: 0
    property real arrowHeight: 5
    property color backgroundColor: Theme.white

    Rectangle {
        id: sheet
        objectName: "calloutBackground"
        anchors.fill: parent
        radius: skin.backgroundCornerRadius
        color: skin.backgroundColor
        gradient: skin.backgroundGradient ? sheen : null
        // Drawn by the shadow when one is shown.
        visible: !skin.dropShadowVisible
    }
    Gradient {
        id: sheen
        GradientStop { position: 0; color: Qt.lighter(skin.backgroundColor, 1.02) }
        GradientStop { position: 1; color: Qt.darker(skin.backgroundColor, 1.06) }
    }
    // The shadow is made the first time the callout shows, and kept: a
    // closed callout needs none of the effects or their shader compiler.
    property bool shownOnce: false
    onVisibleChanged: if (visible) shownOnce = true
    Component.onCompleted: if (visible) shownOnce = true
    Loader {
        anchors.fill: sheet
        active: skin.dropShadowVisible && skin.shownOnce
        visible: skin.dropShadowVisible
        sourceComponent: DropShadow {
            objectName: "calloutShadow"
            source: sheet
            transparentBorder: true
            radius: 14
            samples: 29
            verticalOffset: 4
            color: "#4D1E3A4C"
        }
    }
}
