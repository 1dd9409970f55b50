import QtQuick
import QtQuick.Controls.impl
import Quvera

// The big label of a target-language text: the text in the chosen script,
// a line about the correct answer, a joker, the script switch, the
// loudspeaker and the progress strip. Taps are reported as named events;
// only the script switch acts by itself.
Rectangle {
    id: label
    objectName: "targetLabelBigPhone"

    property string labelText
    property bool showCorrectLabel: false
    property bool visibleJokerButton: false
    property bool visibleProgressBar: false
    property bool loudSpeakerOn: false
    // Steps without text hide the target text; the loudspeaker then takes its place.
    property bool textShown: true
    // What the correct-answer line says (native-language text).
    property string correctText
    // Share of the strip's full width, 0 to 1.
    property real progress: 0
    property int ySizeHeight: 120
    readonly property string styleName: "bigLabels"
    property alias labelX: labelX
    property alias correctLabel: correctLabel
    // The family of the text line, chosen only by fontSwitcher.
    property string targetFamily: ""

    signal namedEvent(string name)

    function fontSwitcher() {
        correctLabel.font.family = LabelRules.nativeFont(LabelRules.BigTarget)
        targetFamily = LabelRules.targetFont()
    }
    function changeFont() { fontSwitcher() }
    function togglePhonetics() {
        LabelRules.switchScript()
        changeFont()
    }

    width: parent ? parent.width : implicitWidth
    height: ySizeHeight
    radius: Theme.radiusLarge
    color: Theme.white
    border.color: Theme.borderBlue
    border.width: 2
    clip: true

    Component.onCompleted: fontSwitcher()

    IconTapPhone {
        id: scriptSwitch
        objectName: "scriptSwitch"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "script"
        visible: label.textShown && Settings.havePhonetics
        onTapped: label.togglePhonetics()
    }
    IconTapPhone {
        id: jokerControl
        objectName: "jokerControl"
        anchors.left: scriptSwitch.visible ? scriptSwitch.right : parent.left
        anchors.leftMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "joker"
        visible: label.visibleJokerButton
        onTapped: label.namedEvent("JokerButtonClicked")
    }
    IconTapPhone {
        id: loudspeaker
        objectName: "loudspeaker"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "loudspeaker"
        visible: label.loudSpeakerOn && label.textShown
        onTapped: label.namedEvent("AudioButtonClicked")
    }

    Column {
        id: lines
        // Centred on the label whatever controls stand at its sides; a control's
        // depth is taken from its own edge, which a mirrored label swaps.
        function depth(c) { return c.visible ? Math.min(c.x + c.width, label.width - c.x) : 0 }
        readonly property real side: Math.max(jokerControl.visible ? depth(jokerControl) : depth(scriptSwitch),
                                              depth(loudspeaker)) + Theme.spacingS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: side
        anchors.rightMargin: side
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        visible: label.textShown

        Text {
            id: labelX
            objectName: "labelX"
            width: parent.width
            height: label.height - Theme.spacingL - (label.showCorrectLabel ? correctLabel.height : 0)
            text: label.labelText
            font.family: label.targetFamily.length ? label.targetFamily : Qt.application.font.family
            font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.BigTarget, label.labelText))
            fontSizeMode: Text.Fit
            minimumPixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // A short text shrinks to one line rather than break inside a word.
            wrapMode: label.labelText.length > 15 ? Text.WordWrap : Text.NoWrap
            color: Theme.textPrimary
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingXS
            visible: label.showCorrectLabel
            IconImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.smallIconSize * 0.8
                height: width
                source: Artwork.icon("correct")
                color: Theme.correct
            }
            Text {
                id: correctLabel
                objectName: "correctLabel"
                text: label.correctText
                font.pixelSize: Theme.phoneFontSmall
                font.bold: true
                color: Theme.textPrimary
                elide: Text.ElideRight
                width: Math.min(implicitWidth, lines.width - Theme.smallIconSize)
            }
        }
    }

    // A step without text: the loudspeaker is the question.
    IconTapPhone {
        objectName: "loudspeakerBig"
        anchors.centerIn: parent
        iconName: "loudspeaker"
        iconSize: Math.min(72, label.height - Theme.spacingXL)
        visible: !label.textShown && label.loudSpeakerOn
        onTapped: label.namedEvent("AudioButtonClicked")
    }

    ProgressBarPhone {
        objectName: "progressStrip"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: label.radius / 2
        anchors.bottomMargin: 2
        width: (label.width - label.radius) * Math.max(0, Math.min(1, label.progress))
        visible: label.visibleProgressBar
        Behavior on width { NumberAnimation { duration: Theme.fadeDefault } }
    }
}
