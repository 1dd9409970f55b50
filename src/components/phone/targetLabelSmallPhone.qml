import QtQuick
import Quvera

// A written answer in the target language. The font follows the script only
// when fontSwitcher runs (at creation, and when the quiz screen asks).
Rectangle {
    id: label
    objectName: "targetLabelSmallPhone"

    property string labelText
    property alias labelX: labelX
    property string targetFamily: ""
    // The placing screen's press feedback.
    property bool pressed: false

    function fontSwitcher() { targetFamily = LabelRules.targetFont() }

    radius: Theme.radiusMedium
    color: pressed ? Qt.tint(Theme.white, "#33" + Theme.borderBlue.toString().substring(1)) : Theme.white
    border.color: Theme.borderBlue
    border.width: 2

    Component.onCompleted: fontSwitcher()

    Text {
        id: labelX
        objectName: "labelX"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
        anchors.topMargin: Theme.spacingXS
        anchors.bottomMargin: Theme.spacingXS
        text: label.labelText
        font.family: label.targetFamily.length ? label.targetFamily : Qt.application.font.family
        font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.SmallTarget, label.labelText))
        fontSizeMode: Text.Fit
        minimumPixelSize: 12
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A short text shrinks to one line rather than break inside a word.
        wrapMode: label.labelText.length > 15 ? Text.WordWrap : Text.NoWrap
        color: Theme.textPrimary
    }
}
