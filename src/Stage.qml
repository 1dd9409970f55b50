import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The stage is laid out in interface pixels and scaled to the window as a
// whole; it takes the window's aspect, so a wider than high window is a
// landscape stage.
Item {
    id: stage
    objectName: "stage"
    width: parent ? parent.width / AppShell.viewScale : 0
    height: parent ? parent.height / AppShell.viewScale : 0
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
        property int fadeMs: 300

        onCurrentItemChanged: Navigator.setLiveScreen(currentItem)
        onBusyChanged: Navigator.setBusy(busy)

        Connections {
            target: Navigator
            function onShowRequested(url, properties, operation, fadeMs) {
                navigator.fadeMs = fadeMs * Navigator.fadeFactor
                const target = url.toString()
                switch (operation) {
                case Navigator.PushKeep:
                    navigator.push(target, properties)
                    break
                case Navigator.PopKept:
                    navigator.pop()
                    break
                case Navigator.ReplaceAll:
                    navigator.replace(null, target, properties)
                    break
                default:
                    navigator.replace(target, properties)
                }
                Navigator.setLiveScreen(navigator.currentItem)
                Navigator.setBusy(navigator.busy)
            }
        }

        // Every change is a cross-fade of the navigator's duration.
        pushEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: navigator.fadeMs } }
        pushExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: navigator.fadeMs } }
        popEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: navigator.fadeMs } }
        popExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: navigator.fadeMs } }
        replaceEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: navigator.fadeMs } }
        replaceExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: navigator.fadeMs } }
    }
}
