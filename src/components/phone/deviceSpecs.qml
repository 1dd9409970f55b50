import QtQuick
import Quvera

// The screen's longer and shorter side in inches and its density, filled
// once when made.
Column {
    id: specs
    objectName: "deviceSpecs"
    spacing: Theme.spacingXS

    DeviceSpecsLogic { id: logic }
    readonly property string deviceWidth: logic.deviceWidth
    readonly property string deviceHeight: logic.deviceHeight
    readonly property string deviceDPI: logic.deviceDPI

    // The caption names the unit, so the number stands alone in every language.
    component SpecLine: Text {
        property string caption
        property string value
        width: specs.width
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WordWrap
        text: Texts.caption(caption, Settings.nativeISO) + ": " + value
        color: Theme.textSecondary
        font.pixelSize: Theme.phoneFontSmall
    }
    SpecLine { objectName: "deviceWidth"; caption: "longerSide"; value: specs.deviceWidth }
    SpecLine { objectName: "deviceHeight"; caption: "shorterSide"; value: specs.deviceHeight }
    SpecLine { objectName: "deviceDPI"; caption: "density"; value: specs.deviceDPI }
}
