import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The stage is laid out in interface pixels and scaled to the window as a
// whole; it takes the window's aspect, so a wider than high window is a
// landscape stage.
Item {
    id: stage
    objectName: "stage"
    width: Window.width / AppShell.viewScale
    height: Window.height / AppShell.viewScale
    scale: AppShell.viewScale
    transformOrigin: Item.TopLeft
    // A right-to-left interface mirrors every screen's layout at once.
    LayoutMirroring.enabled: Ui.rightToLeft
    LayoutMirroring.childrenInherit: true
    onWidthChanged: Ui.setStageSize(width, height)
    onHeightChanged: Ui.setStageSize(width, height)
    Component.onCompleted: Ui.setStageSize(width, height)

    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        // The duration of the change's fades that are still to run.
        property int fadeMs: 300
        // Screens that left the stack, destroyed once its fade has ended.
        property var leaving: []

        onCurrentItemChanged: Navigator.setLiveScreen(currentItem)
        onBusyChanged: if (!busy) navigator.finish()

        function finish() {
            if (busy || maker.making)
                return
            for (const item of leaving) {
                flatten(item, false)
                maker.discard(item)
            }
            leaving = []
            for (const item of items())
                flatten(item, false)
            Navigator.setBusy(false)
        }

        // A screen on its way out fades as one picture, so that its overlapping
        // items do not show through each other; the picture, as large as the
        // window, is given up as soon as the change has ended.
        function flatten(item, on) {
            if (!item || item.layer.enabled === on)
                return
            if (on) {
                const pixels = AppShell.viewScale * Screen.devicePixelRatio
                item.layer.textureSize = Qt.size(Math.ceil(navigator.width * pixels), Math.ceil(navigator.height * pixels))
                item.layer.smooth = true
            }
            item.layer.enabled = on
        }

        // The items the stack holds now.
        function items() {
            const list = []
            for (let i = 0; i < depth; ++i)
                list.push(get(i, StackView.DontLoad))
            return list
        }

        function present(screen, op) {
            const before = items()
            const shown = currentItem
            // The outgoing fade goes on from where it is, so the change keeps its
            // length; a screen made slowly still fades in over half of it at least.
            outgoing.stop()
            if (shown)
                fadeMs = Math.max(Math.round(fadeMs * shown.opacity), Math.round(fadeMs / 2))
            screen.width = Qt.binding(() => navigator.width)
            screen.height = Qt.binding(() => navigator.height)
            screen.opacity = 0
            screen.visible = true
            switch (op) {
            case Navigator.PushKeep:
                push(screen)
                break
            case Navigator.ReplaceAll:
                replace(null, screen)
                break
            default:
                replace(screen)
            }
            const now = items()
            leaving = leaving.concat(before.filter(item => now.indexOf(item) < 0))
            Navigator.holdFor(fadeMs)
            finish()
        }

        Connections {
            target: Navigator
            function onShowRequested(url, properties, operation, fadeMs) {
                navigator.fadeMs = fadeMs * Navigator.fadeFactor
                navigator.flatten(navigator.currentItem, navigator.fadeMs > 0)
                if (operation === Navigator.PopKept) {
                    navigator.leaving = navigator.leaving.concat([navigator.currentItem])
                    navigator.pop()
                    Navigator.holdFor(navigator.fadeMs)
                    navigator.finish()
                    return
                }
                if (navigator.currentItem && typeof navigator.currentItem.leave === "function")
                    navigator.currentItem.leave()
                // The learner sees the tap answered in the next frame while the next screen is made.
                if (navigator.currentItem && navigator.fadeMs > 0) {
                    outgoing.target = navigator.currentItem
                    outgoing.duration = navigator.fadeMs
                    outgoing.start()
                }
                // Sized as the stack will size it, so it is laid out once.
                properties.width = navigator.width
                properties.height = navigator.height
                if (!maker.make(url, properties, operation))
                    maker.failed(url, "another screen is being made")
            }
        }

        NumberAnimation { id: outgoing; property: "opacity"; to: 0 }

        ScreenMaker {
            id: maker
            stack: navigator
            aheadAllowed: AirProjectPhone.splashVisible
            onMade: (screen, op) => navigator.present(screen, op)
            onFailed: {
                outgoing.stop()
                navigator.flatten(navigator.currentItem, false)
                if (navigator.currentItem)
                    navigator.currentItem.opacity = 1
                Navigator.showFailed()
            }
        }

        // Every change is a cross-fade of the navigator's duration; an outgoing
        // screen fades on from the opacity it has reached.
        pushEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: navigator.fadeMs } }
        pushExit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: navigator.fadeMs } }
        popEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: navigator.fadeMs } }
        popExit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: navigator.fadeMs } }
        replaceEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: navigator.fadeMs } }
        replaceExit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: navigator.fadeMs } }
    }

    // A tap on a screen still coming in, or on the one giving way, does
    // nothing: from the request until the new screen is live and its fade has
    // ended, presses stop here. A press already held goes on to its release;
    // wheel and hover pass through.
    MouseArea {
        objectName: "changeGuard"
        anchors.fill: parent
        enabled: Navigator.busy
        acceptedButtons: Qt.AllButtons
        preventStealing: true
    }
}
