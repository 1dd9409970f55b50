import QtQuick
import Qt5Compat.GraphicalEffects
import Quvera

// Glows on tapped controls, each a pulse of its own period, all ended
// together when the next question starts. A glow stands beside its control
// in the control's holder, so it follows the control and goes with it.
//
// warmUp() draws one glow of the same make outside the window and drops it
// after a frame: the effect's shaders are built and compiled then, not on the
// learner's first correct tap.
Item {
    id: glows
    objectName: "glows"

    property real glowRadius: 18
    property int glowSamples: 37
    property var live: []
    readonly property int count: live.length
    // The warm-up glow while it is drawn.
    property Item warming: null

    function start(target, color, periodMs) {
        if (!target || !target.parent)
            return
        const glow = glowComponent.createObject(target.parent, { host: target, color: color, period: periodMs })
        if (glow)
            live = live.concat([glow])
    }
    function clear() {
        for (const g of live)
            if (g)
                g.destroy()
        live = []
    }
    function warmUp() {
        if (warming)
            return
        warming = glowComponent.createObject(glows, { host: warmHost, objectName: "warmGlow", pulsing: false })
        // Two frames: the one under way when it was made may not hold it.
        Ui.afterNextUpdate(glows, function() {
            Ui.afterNextUpdate(glows, function() {
                if (warming)
                    warming.destroy()
                warming = null
            })
        })
    }

    // Made like an answer card (rounded border, a mipmapped, clipped picture),
    // so its glow needs what theirs do; far left of the stage, where the
    // window shows nothing.
    Rectangle {
        id: warmHost
        x: -10000
        width: 160
        height: 120
        radius: Theme.radiusLarge
        color: Theme.white
        border.color: Theme.borderBlue
        border.width: 2
        visible: glows.warming !== null
        Image {
            anchors.fill: parent
            anchors.margins: Theme.spacingXS + 2
            source: Artwork.picture("logo")
            // A texture of its own: a shared one would change its mipmapping under other screens.
            cache: false
            fillMode: Image.PreserveAspectCrop
            smooth: true
            mipmap: true
            clip: true
        }
    }

    Component {
        id: glowComponent
        Glow {
            id: glow
            objectName: "answerGlow"
            property Item host
            property int period: 800
            property bool pulsing: true
            x: host ? host.x : 0
            y: host ? host.y : 0
            width: host ? host.width : 0
            height: host ? host.height : 0
            z: 1
            source: host
            radius: glows.glowRadius
            samples: glows.glowSamples
            spread: 0.45
            transparentBorder: true
            SequentialAnimation on opacity {
                running: glow.pulsing
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.3; duration: glow.period / 2; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.3; to: 1; duration: glow.period / 2; easing.type: Easing.InOutQuad }
            }
        }
    }
}
