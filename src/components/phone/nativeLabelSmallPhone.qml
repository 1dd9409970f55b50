import QtQuick
import Quvera

// A written answer in the native language; its font is chosen once.
Rectangle {
    id: label
    objectName: "nativeLabelSmallPhone"

    property string labelNativeText
    property alias labelX: labelX
    readonly property string styleName: "transAnswerLabels"
    property bool pressed: false

    function setEngFont() { labelX.font.family = LabelRules.nativeFont(LabelRules.SmallNative) }

    radius: Theme.radiusMedium
    color: pressed ? Qt.tint(Theme.white, "#33" + Theme.borderBlue.toString().substring(1)) : Theme.white
    border.color: Theme.borderBlue
    border.width: 2

    Component.onCompleted: setEngFont()

    Text {
        id: labelX
        objectName: "labelX"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
        anchors.topMargin: Theme.spacingXS
        anchors.bottomMargin: Theme.spacingXS
        text: label.labelNativeText
        font.pixelSize: Ui.fontPx(LabelRules.fontSize(LabelRules.SmallNative, label.labelNativeText))
        fontSizeMode: Text.Fit
        minimumPixelSize: 12
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A short text shrinks to one line rather than break inside a word.
        wrapMode: label.labelNativeText.length > 15 ? Text.WordWrap : Text.NoWrap
        color: Theme.textPrimary
    }
}
