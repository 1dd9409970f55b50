import QtQuick
import QtQuick.Controls.impl
import Quvera

// The iOS-look button: background and label of its host button in one item,
// so that the disabled state fades the label with the rest. The host gives
// its `cornerRadius`; the layers take the chrome colour, the label does not.
Item {
    id: skin
    objectName: "iOSButtonSkin"

    property Item host: null
    property color chromeColor: Theme.appBlue
    property color labelColor: Theme.textOnBlue
    readonly property var colorizeExclusions: ["labelDisplay"]
    // The two gradient entries that vanish while the button is down.
    readonly property list<QtObject> downStops: [highlightTop, highlightMiddle]

    // The last radius set on the base layers; the layers start with their own.
    property real keptRadius: 2
    readonly property real styleCornerRadius: host && host.cornerRadius !== undefined ? host.cornerRadius : 2
    property bool tintEnabled: false

    function tinted(part) { return tintEnabled && colorizeExclusions.indexOf(part) < 0 }
    function layerColor(part, base) { return tinted(part) ? chromeColor : base }

    // A layout pass: the base layers take a new radius only when the style
    // changes; the strokes, made and dropped with the states, every time.
    function layoutPass() {
        if (styleCornerRadius !== keptRadius) {
            keptRadius = styleCornerRadius
            for (const layer of [shadow, fill, lowlight, highlight, border])
                layer.radius = keptRadius
        }
        for (const loader of [highlightStroke, hldownstroke1, hldownstroke2])
            if (loader.item)
                loader.item.radius = keptRadius
    }

    implicitWidth: Math.max(21, labelDisplay.implicitWidth
                            + (host ? host.leftPadding + host.rightPadding : 0))
    implicitHeight: Math.max(21, labelDisplay.implicitHeight
                             + (host ? host.topPadding + host.bottomPadding : 0))

    state: !host || host.enabled ? (host && host.down ? "down" : host && host.hovered ? "over" : "up") : "disabled"
    states: [
        State { name: "up" },
        State {
            name: "over"
            PropertyChanges { target: fill; opacity: 0.92 }
        },
        State {
            name: "down"
            PropertyChanges { target: highlightTop; color: "#00FFFFFF" }
            PropertyChanges { target: highlightMiddle; color: "#00FFFFFF" }
            // Pressed into the bar: no lift, an inner shade instead.
            PropertyChanges { target: shadow; y: 0 }
        },
        State {
            name: "disabled"
            PropertyChanges { target: skin; opacity: 0.5 }
        }
    ]

    onWidthChanged: layoutPass()
    onHeightChanged: layoutPass()
    onStateChanged: layoutPass()
    onStyleCornerRadiusChanged: layoutPass()
    Component.onCompleted: {
        tintEnabled = true
        layoutPass()
    }

    Rectangle {
        id: shadow
        objectName: "shadow"
        width: parent.width
        height: parent.height
        y: 1
        radius: 8
        color: "#2E0B2A3C"
    }
    Rectangle {
        id: fill
        objectName: "fill"
        anchors.fill: parent
        radius: 8
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(skin.layerColor("fill", "#8C99A3"), 1.22) }
            GradientStop { position: 1; color: skin.layerColor("fill", "#8C99A3") }
        }
    }
    Rectangle {
        id: lowlight
        objectName: "lowlight"
        anchors.fill: parent
        radius: 8
        gradient: Gradient {
            GradientStop { position: 0.5; color: "#00000000" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, skin.tinted("lowlight") ? 0.10 : 0.06) }
        }
    }
    Rectangle {
        id: highlight
        objectName: "highlight"
        anchors.fill: parent
        radius: 8
        gradient: Gradient {
            GradientStop { id: highlightTop; position: 0; color: "#59FFFFFF" }
            GradientStop { id: highlightMiddle; position: 0.48; color: "#1AFFFFFF" }
            GradientStop { position: 0.5; color: "#00FFFFFF" }
        }
    }

    Loader {
        id: highlightStroke
        anchors.fill: parent
        active: skin.state !== "down"
        onLoaded: skin.layoutPass()
        sourceComponent: Rectangle {
            objectName: "highlightStroke"
            color: "transparent"
            border.width: 1
            border.color: "#4DFFFFFF"
            anchors.fill: parent
            anchors.margins: 1
        }
    }
    Loader {
        id: hldownstroke1
        anchors.fill: parent
        active: skin.state === "down"
        onLoaded: skin.layoutPass()
        sourceComponent: Rectangle {
            objectName: "hldownstroke1"
            color: "#1F000000"
            border.width: 1
            border.color: "#4D000000"
            anchors.fill: parent
            anchors.margins: 1
        }
    }
    Loader {
        id: hldownstroke2
        anchors.fill: parent
        active: skin.state === "down"
        onLoaded: skin.layoutPass()
        sourceComponent: Rectangle {
            objectName: "hldownstroke2"
            color: "transparent"
            border.width: 1
            border.color: "#26000000"
            anchors.fill: parent
            anchors.margins: 2
        }
    }

    Rectangle {
        id: border
        objectName: "border"
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: Qt.darker(skin.layerColor("border", "#8C99A3"), 1.35)
    }

    IconLabel {
        id: labelDisplay
        objectName: "labelDisplay"
        anchors.fill: parent
        anchors.leftMargin: skin.host ? skin.host.leftPadding : 0
        anchors.rightMargin: skin.host ? skin.host.rightPadding : 0
        anchors.topMargin: skin.host ? skin.host.topPadding : 0
        anchors.bottomMargin: skin.host ? skin.host.bottomPadding : 0
        spacing: skin.host ? skin.host.spacing : 0
        display: skin.host ? skin.host.display : IconLabel.TextBesideIcon
        // The symbol stands after the text where the host reads right to left.
        mirrored: skin.host ? skin.host.mirrored : false
        text: skin.host ? skin.host.text : ""
        font: skin.host ? skin.host.font : Qt.application.font
        icon.source: skin.host ? skin.host.icon.source : ""
        icon.width: skin.host ? skin.host.icon.width : 0
        icon.height: skin.host ? skin.host.icon.height : 0
        icon.color: skin.tinted("labelDisplay") ? skin.chromeColor : skin.labelColor
        color: skin.tinted("labelDisplay") ? skin.chromeColor : skin.labelColor
    }
}
