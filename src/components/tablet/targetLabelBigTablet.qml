import QtQuick
import QtQuick.Controls.impl
import Quvera

// The big tablet label of a target-language text: the text in the chosen
// script, a line about the correct answer, the script switch, the
// loudspeaker and the progress strip. Taps are reported as named events;
// only the script switch acts by itself.
Rectangle {
    id: label
    objectName: "targetLabelBigTablet"

    property string labelText
    property bool showCorrectLabel: false
    // The target label has no joker: the flag changes nothing here.
    property bool visibleJokerButton: false
    property bool visibleProgressBar: false
    property bool loudSpeakerOn: false
    // Steps without text hide the target text; the loudspeaker then takes its place.
    property bool textShown: true
    // What the correct-answer line says (native-language text).
    property string correctText
    // Share of the strip's full width, 0 to 1.
    property real progress: 0
    property int ySizeHeight: Math.round(Ui.tpx(140))
    readonly property string styleName: "bigLabels"
    property alias labelX: labelX
    property alias correctLabel: correctLabel
    // The family of the text line, chosen only by fontSwitcher.
    property string targetFamily: ""

    signal namedEvent(string name)

    function fontSwitcher() {
        correctLabel.font.family = LabelRules.nativeFont(LabelRules.TabletBigTarget)
        targetFamily = LabelRules.targetFont()
    }
    function changeFont() { fontSwitcher() }
    function togglePhonetics() {
        LabelRules.switchScript()
        changeFont()
    }

    width: parent ? parent.width : implicitWidth
    height: ySizeHeight
    radius: Ui.tpx(Theme.radiusLarge)
    color: Theme.white
    border.color: Theme.borderBlue
    border.width: Math.max(2, Math.round(Ui.tpx(2)))

    Component.onCompleted: fontSwitcher()

    IconTapTablet {
        id: scriptSwitch
        objectName: "scriptSwitch"
        anchors.left: parent.left
        anchors.leftMargin: Ui.tpx(Theme.spacingS)
        anchors.verticalCenter: parent.verticalCenter
        iconName: "script"
        visible: label.textShown && Settings.havePhonetics
        onTapped: label.togglePhonetics()
    }
    IconTapTablet {
        id: loudspeaker
        objectName: "loudspeaker"
        anchors.right: parent.right
        anchors.rightMargin: Ui.tpx(Theme.spacingS)
        anchors.verticalCenter: parent.verticalCenter
        iconName: "loudspeaker"
        visible: label.loudSpeakerOn && label.textShown
        onTapped: label.namedEvent("AudioButtonClicked")
    }

    Column {
        id: lines
        // Centred on the label whatever controls stand at its sides.
        readonly property real side: Math.max(scriptSwitch.visible ? scriptSwitch.width : 0,
                                              loudspeaker.visible ? loudspeaker.width : 0) + Ui.tpx(Theme.spacingM)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: side
        anchors.rightMargin: side
        anchors.verticalCenter: parent.verticalCenter
        visible: label.textShown

        Text {
            id: labelX
            objectName: "labelX"
            width: parent.width
            readonly property bool oneLine: label.labelText.length <= 15
            readonly property real room: label.height - Ui.tpx(Theme.spacingL) - (label.showCorrectLabel ? correctLabel.height : 0)
            // A short text keeps the size its rule gives and shrinks only where it is
            // too wide: its line box (the font's own spacing) may then reach a little
            // past the label's padding, while its letters stay inside the label.
            height: oneLine ? Math.max(room, implicitHeight) : room
            text: label.labelText
            font.family: label.targetFamily.length ? label.targetFamily : Qt.application.font.family
            font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.TabletBigTarget, label.labelText))
            fontSizeMode: oneLine ? Text.HorizontalFit : Text.Fit
            minimumPixelSize: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // A short text shrinks to one line rather than break inside a word.
            wrapMode: oneLine ? Text.NoWrap : Text.WordWrap
            color: Theme.textPrimary
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Ui.tpx(Theme.spacingXS)
            visible: label.showCorrectLabel
            IconImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.tpx(Theme.smallIconSize * 0.8)
                height: width
                source: Artwork.icon("correct")
                color: Theme.correct
            }
            Text {
                id: correctLabel
                objectName: "correctLabel"
                text: label.correctText
                font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
                font.bold: true
                color: Theme.textPrimary
                elide: Text.ElideRight
                width: Math.min(implicitWidth, lines.width - Ui.tpx(Theme.smallIconSize))
            }
        }
    }

    // A step without text: the loudspeaker is the question.
    IconTapTablet {
        objectName: "loudspeakerBig"
        anchors.centerIn: parent
        iconName: "loudspeaker"
        iconSize: Math.min(Ui.tpx(80), label.height - Ui.tpx(Theme.spacingXL))
        visible: !label.textShown && label.loudSpeakerOn
        onTapped: label.namedEvent("AudioButtonClicked")
    }

    ProgressBarTablet {
        objectName: "progressStrip"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: label.radius / 2
        anchors.bottomMargin: 2
        canvasWidthX: label.width - label.radius
        width: canvasWidthX * Math.max(0, Math.min(1, label.progress))
        visible: label.visibleProgressBar
        Behavior on width { NumberAnimation { duration: Theme.fadeDefault } }
    }
}
