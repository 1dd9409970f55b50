import QtQuick
import QtQuick.Controls.impl
import Quvera

// The big tablet label of a native-language text: the text, a line about
// the correct answer, the script switch, a joker and the progress strip.
Rectangle {
    id: label
    objectName: "nativeLabelBigTablet"

    property string labelNativeText
    property bool showCorrectLabel: false
    property bool visibleJokerButton: false
    property bool visibleProgressBar: false
    property bool visiblePhoneticSwitch: true
    property string correctText
    property real progress: 0
    property int ySizeHeight: Math.round(Ui.tpx(140))
    readonly property string styleName: "bigLabels"
    property alias labelX: labelX
    property alias correctLabel: correctLabel

    signal namedEvent(string name)

    function setEngFont() {
        const family = LabelRules.nativeFont(LabelRules.TabletBigNative)
        labelX.font.family = family
        correctLabel.font.family = family
    }
    function togglePhonetics() {
        LabelRules.switchScript()
        namedEvent("PhoneticsClicked")
    }

    width: parent ? parent.width : implicitWidth
    height: ySizeHeight
    radius: Ui.tpx(Theme.radiusLarge)
    color: Theme.white
    border.color: Theme.borderBlue
    border.width: Math.max(2, Math.round(Ui.tpx(2)))

    Component.onCompleted: setEngFont()

    IconTapTablet {
        id: scriptSwitch
        objectName: "scriptSwitch"
        anchors.left: parent.left
        anchors.leftMargin: Ui.tpx(Theme.spacingS)
        anchors.verticalCenter: parent.verticalCenter
        iconName: "script"
        visible: label.visiblePhoneticSwitch
        onTapped: label.togglePhonetics()
    }
    IconTapTablet {
        id: jokerControl
        objectName: "jokerControl"
        anchors.right: parent.right
        anchors.rightMargin: Ui.tpx(Theme.spacingS)
        anchors.verticalCenter: parent.verticalCenter
        iconName: "joker"
        visible: label.visibleJokerButton
        onTapped: label.namedEvent("JokerButtonClicked")
    }

    Column {
        id: lines
        readonly property real side: Math.max(scriptSwitch.visible ? scriptSwitch.width : 0,
                                              jokerControl.visible ? jokerControl.width : 0) + Ui.tpx(Theme.spacingM)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: side
        anchors.rightMargin: side
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: labelX
            objectName: "labelX"
            width: parent.width
            readonly property bool oneLine: label.labelNativeText.length <= 15
            readonly property real room: label.height - Ui.tpx(Theme.spacingL) - (label.showCorrectLabel ? correctLabel.height : 0)
            // A short text keeps the size its rule gives and shrinks only where it is
            // too wide: its line box (the font's own spacing) may then reach a little
            // past the label's padding, while its letters stay inside the label.
            height: oneLine ? Math.max(room, implicitHeight) : room
            text: label.labelNativeText
            font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.TabletBigNative, label.labelNativeText))
            fontSizeMode: oneLine ? Text.HorizontalFit : Text.Fit
            minimumPixelSize: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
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
