import QtQuick
import Quvera

// A transparent action-bar button background that makes the button's callout
// once, when the skin is made. The button opens it with `callout.open()`.
Item {
    id: skin
    objectName: "CalloutButtonSkin"

    property Item host: parent
    property Component dropDown: Component { CalloutButtonSkinInnerClass0 {} }
    property QtObject callout: null

    implicitWidth: Theme.actionBarHeight
    implicitHeight: Theme.actionBarHeight

    // Press feedback only; the button itself stays transparent.
    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.spacingXS
        radius: Theme.radiusMedium
        color: Theme.appBlue
        opacity: skin.host && skin.host.down ? 0.14 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.fadeShort } }
    }

    Component.onCompleted: {
        if (dropDown)
            callout = dropDown.createObject(skin, { owner: skin })
    }
}
