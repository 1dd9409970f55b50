import QtQuick
import Quvera

// A written tablet answer in the target language. The font follows the
// script only when fontSwitcher runs (at creation, and when the quiz screen asks).
Rectangle {
    id: label
    objectName: "targetLabelSmallTablet"

    property string labelText
    property alias labelX: labelX
    property string targetFamily: ""
    // The placing screen's press feedback.
    property bool pressed: false

    function fontSwitcher() { targetFamily = LabelRules.targetFont() }

    radius: Ui.tpx(Theme.radiusMedium)
    color: pressed ? Qt.tint(Theme.white, "#33" + Theme.borderBlue.toString().substring(1)) : Theme.white
    border.color: Theme.borderBlue
    border.width: Math.max(2, Math.round(Ui.tpx(2)))

    Component.onCompleted: fontSwitcher()

    Text {
        id: labelX
        objectName: "labelX"
        anchors.fill: parent
        anchors.leftMargin: Ui.tpx(Theme.spacingXL)
        anchors.rightMargin: Ui.tpx(Theme.spacingXL)
        anchors.topMargin: Ui.tpx(Theme.spacingXS)
        anchors.bottomMargin: Ui.tpx(Theme.spacingXS)
        text: label.labelText
        font.family: label.targetFamily.length ? label.targetFamily : Qt.application.font.family
        font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.TabletSmallTarget, label.labelText))
        fontSizeMode: Text.Fit
        minimumPixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: label.labelText.length > 15 ? Text.WordWrap : Text.NoWrap
        color: Theme.textPrimary
    }
}
