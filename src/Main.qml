import QtQuick
import QtQuick.Controls
import Quvera

ApplicationWindow {
    id: window
    // The desktop window shows the device's layout at a size that fits the desktop.
    property real layoutWidth: AppShell.layoutWidth
    property real layoutHeight: AppShell.layoutHeight
    width: AppShell.windowWidth
    height: AppShell.windowHeight
    visible: true
    title: "Quvera"
    color: AirProjectPhone.backgroundColor

    Component.onCompleted: {
        AirProjectPhone.creationComplete()
        AirProjectPhone.showSplash()
    }
    onVisibleChanged: if (visible) AirProjectPhone.initStage()

    Item {
        id: stage
        width: window.layoutWidth
        height: window.layoutHeight
        scale: Math.min(window.width / width, window.height / height)
        transformOrigin: Item.TopLeft

        StackView {
            id: navigator
            objectName: "navigator"
            anchors.fill: parent
            initialItem: AirProjectPhone.firstViewUrl.toString()
        }

        Rectangle {
            id: splash
            objectName: "splash"
            anchors.fill: parent
            color: AirProjectPhone.backgroundColor
            visible: AirProjectPhone.splashVisible
            Text {
                anchors.centerIn: parent
                text: "Quvera"
                color: "white"
                font.pixelSize: AirProjectPhone.myFontSize * 2
                font.bold: true
            }
        }
    }
}
