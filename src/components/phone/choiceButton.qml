import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Quvera

// A settings value that opens a callout: the value and a drop-down mark.
Button {
    id: button
    property bool busy: false

    implicitHeight: Theme.buttonHeight
    implicitWidth: Math.max(200, contentItem.implicitWidth + leftPadding + rightPadding)
    // The wider side is the value's; the mark stands at the end of the reading.
    leftPadding: mirrored ? Theme.spacingM : Theme.spacingL
    rightPadding: mirrored ? Theme.spacingL : Theme.spacingM

    contentItem: Item {
        implicitWidth: valueText.implicitWidth + Theme.spacingS + mark.width
        implicitHeight: valueText.implicitHeight
        Text {
            id: valueText
            objectName: "choiceValue"
            anchors.left: parent.left
            anchors.right: mark.left
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignLeft
            text: button.text
            color: Theme.appBlueDark
            font.pixelSize: Theme.phoneFontSmall + 2
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Text {
            id: mark
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: button.busy ? "…" : "▾"
            color: Theme.appBlue
            font.pixelSize: Theme.phoneFontBody
        }
    }
    background: Rectangle {
        radius: Theme.radiusMedium
        color: button.down ? Qt.darker("#EEF5F9", 1.06) : "#EEF5F9"
        border.color: Theme.borderBlue
        border.width: 1
        opacity: button.enabled ? 1 : 0.6
    }
}
