import QtQuick
import Qt5Compat.GraphicalEffects
import Quvera

// The shaded blue panel on which tablet screens group their controls; the
// placing screen's children are stacked in it.
Item {
    id: panel
    objectName: "panelBackgroundTablet"

    default property alias content: stack.data
    property alias spacing: stack.spacing
    property real padding: Math.round(Theme.spacingXL * Settings.scalingFactiorUI)
    // A panel taller than its content may hold the content in its middle.
    property bool centred: false

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    implicitWidth: stack.implicitWidth + 2 * padding
    implicitHeight: stack.implicitHeight + 2 * padding

    // The shadow is cast by an opaque copy of the panel's shape, so that it
    // never darkens the panel through its 5 % transparency.
    Rectangle {
        id: shape
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: Theme.white
        visible: false
    }
    DropShadow {
        objectName: "panelShadow"
        anchors.fill: shape
        source: shape
        transparentBorder: true
        radius: 16
        samples: 33
        verticalOffset: 4
        color: "#551E3A4C"
    }
    Rectangle {
        objectName: "panelFill"
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: Qt.rgba(Theme.panelBlue.r, Theme.panelBlue.g, Theme.panelBlue.b, Theme.panelOpacity)
    }
    Column {
        id: stack
        x: panel.padding
        y: panel.centred ? Math.max(panel.padding, (panel.height - stack.implicitHeight) / 2) : panel.padding
        width: panel.width - 2 * panel.padding
        spacing: Math.round(Theme.spacingL * Settings.scalingFactiorUI)
    }
}
