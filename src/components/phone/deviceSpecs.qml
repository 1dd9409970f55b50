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

    component SpecLine: Text {
        color: Theme.textSecondary
        font.pixelSize: Theme.phoneFontSmall
    }
    SpecLine { objectName: "deviceWidth"; text: "Width: " + specs.deviceWidth + " in" }
    SpecLine { objectName: "deviceHeight"; text: "Height: " + specs.deviceHeight + " in" }
    SpecLine { objectName: "deviceDPI"; text: "Density: " + specs.deviceDPI + " dpi" }
}
