import QtQuick
import Quvera

// A written tablet answer in the native language; its font is chosen once.
Rectangle {
    id: label
    objectName: "nativeLabelSmallTablet"

    property string labelNativeText
    property alias labelX: labelX
    readonly property string styleName: "transAnswerLabels"
    property bool pressed: false

    function setEngFont() { labelX.font.family = LabelRules.nativeFont(LabelRules.TabletSmallNative) }

    radius: Ui.tpx(Theme.radiusMedium)
    color: pressed ? Qt.tint(Theme.white, "#33" + Theme.borderBlue.toString().substring(1)) : Theme.white
    border.color: Theme.borderBlue
    border.width: Math.max(2, Math.round(Ui.tpx(2)))

    Component.onCompleted: setEngFont()

    Text {
        id: labelX
        objectName: "labelX"
        anchors.fill: parent
        anchors.leftMargin: Ui.tpx(Theme.spacingXL)
        anchors.rightMargin: Ui.tpx(Theme.spacingXL)
        anchors.topMargin: Ui.tpx(Theme.spacingXS)
        anchors.bottomMargin: Ui.tpx(Theme.spacingXS)
        text: label.labelNativeText
        font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.TabletSmallNative, label.labelNativeText))
        fontSizeMode: Text.Fit
        minimumPixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: label.labelNativeText.length > 15 ? Text.WordWrap : Text.NoWrap
        color: Theme.textPrimary
    }
}
