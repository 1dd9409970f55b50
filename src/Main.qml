import QtQuick
import Quvera

// The first frame is the splash alone: a coloured window and one picture.
// The stage with its navigator, the controls and the first screen are made
// after that frame (AppShell calls buildStage()), so nothing else is loaded
// or compiled before the learner sees the splash.
Window {
    id: window
    width: AppShell.windowWidth
    height: AppShell.windowHeight
    visible: true
    title: "Quvera"
    color: AirProjectPhone.backgroundColor

    // The splash's minimum time counts from here, before the stage exists.
    Component.onCompleted: {
        AirProjectPhone.creationComplete()
        AirProjectPhone.showSplash()
    }
    onVisibleChanged: if (visible) AirProjectPhone.initStage()

    function buildStage() {
        stageLoader.active = true
    }

    Loader {
        id: stageLoader
        objectName: "stageLoader"
        // Not sized: a sized Loader sizes the stage it loads to the window,
        // and the stage's own scale would then shrink it once more.
        active: false
        asynchronous: true
        source: "Stage.qml"
        onLoaded: Navigator.start(AirProjectPhone.firstView)
    }

    // Laid out in stage units like the stage, over it until its time is up.
    Item {
        id: splash
        objectName: "splash"
        width: window.width / AppShell.viewScale
        height: window.height / AppShell.viewScale
        scale: AppShell.viewScale
        transformOrigin: Item.TopLeft
        z: 1
        visible: AirProjectPhone.splashVisible
        Rectangle {
            anchors.fill: parent
            color: AirProjectPhone.backgroundColor
        }
        // The word is drawn at build time: a picture needs no font database.
        Image {
            anchors.centerIn: parent
            width: 320
            height: 120
            source: "artwork/pictures/splash.png"
        }
    }
}
