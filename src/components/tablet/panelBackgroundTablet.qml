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

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    implicitWidth: stack.implicitWidth + 2 * padding
    implicitHeight: stack.implicitHeight + 2 * padding

    Rectangle {
        id: fill
        objectName: "panelFill"
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: Qt.rgba(Theme.panelBlue.r, Theme.panelBlue.g, Theme.panelBlue.b, Theme.panelOpacity)
        // Drawn by the shadow, which draws its source on top.
        visible: false
    }
    DropShadow {
        objectName: "panelShadow"
        anchors.fill: fill
        source: fill
        transparentBorder: true
        radius: 16
        samples: 33
        verticalOffset: 4
        color: "#551E3A4C"
    }
    Column {
        id: stack
        x: panel.padding
        y: panel.padding
        width: panel.width - 2 * panel.padding
        spacing: Math.round(Theme.spacingL * Settings.scalingFactiorUI)
    }
}
