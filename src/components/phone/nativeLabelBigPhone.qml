import QtQuick
import QtQuick.Controls.impl
import Quvera

// The big label of a native-language text: the text, a line about the
// correct answer, a joker, the script switch and the progress strip.
Rectangle {
    id: label
    objectName: "nativeLabelBigPhone"

    property string labelNativeText
    property bool showCorrectLabel: false
    property bool visibleJokerButton: false
    property bool visibleProgressBar: false
    property bool visiblePhoneticSwitch: true
    property string correctText
    property real progress: 0
    property int ySizeHeight: 120
    readonly property string styleName: "bigLabels"
    property alias labelX: labelX
    property alias correctLabel: correctLabel

    signal namedEvent(string name)

    function setEngFont() {
        const family = LabelRules.nativeFont(LabelRules.BigNative)
        labelX.font.family = family
        correctLabel.font.family = family
    }
    function togglePhonetics() {
        LabelRules.switchScript()
        namedEvent("PhoneticsClicked")
    }

    width: parent ? parent.width : implicitWidth
    height: ySizeHeight
    radius: Theme.radiusLarge
    color: Theme.white
    border.color: Theme.borderBlue
    border.width: 2
    clip: true

    Component.onCompleted: setEngFont()

    IconTapPhone {
        id: scriptSwitch
        objectName: "scriptSwitch"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "script"
        visible: label.visiblePhoneticSwitch
        onTapped: label.togglePhonetics()
    }
    IconTapPhone {
        id: jokerControl
        objectName: "jokerControl"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "joker"
        visible: label.visibleJokerButton
        onTapped: label.namedEvent("JokerButtonClicked")
    }

    Column {
        id: lines
        // Centred on the label whatever controls stand at its sides; a control's
        // depth is taken from its own edge, which a mirrored label swaps.
        function depth(c) { return c.visible ? Math.min(c.x + c.width, label.width - c.x) : 0 }
        readonly property real side: Math.max(depth(scriptSwitch), depth(jokerControl)) + Theme.spacingS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: side
        anchors.rightMargin: side
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: labelX
            objectName: "labelX"
            width: parent.width
            height: label.height - Theme.spacingL - (label.showCorrectLabel ? correctLabel.height : 0)
            text: label.labelNativeText
            font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.BigNative, label.labelNativeText))
            fontSizeMode: Text.Fit
            minimumPixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // A short text shrinks to one line rather than break inside a word.
            wrapMode: label.labelNativeText.length > 15 ? Text.WordWrap : Text.NoWrap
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
