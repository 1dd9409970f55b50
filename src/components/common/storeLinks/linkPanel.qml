import QtQuick
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The look of a sibling-product link: a mark, a caption and a line of text,
// the whole row one tap target.
Rectangle {
    id: panel
    property alias caption: captionText.text
    property alias message: messageText.text
    property alias markText: markLabel.text
    property color markColor: Theme.appBlue
    // The horizontal group of the panel: a tap anywhere on it opens the page.
    property alias group: group
    signal tapped()

    implicitHeight: group.implicitHeight + 2 * Theme.spacingM
    radius: Theme.radiusLarge
    color: tap.pressed ? "#EEF5F9" : Theme.white

    RowLayout {
        id: group
        anchors.fill: parent
        anchors.margins: Theme.spacingM
        spacing: Theme.spacingM
        Rectangle {
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            Layout.alignment: Qt.AlignTop
            radius: 18
            color: panel.markColor
            Text {
                id: markLabel
                anchors.centerIn: parent
                color: Theme.white
                font.pixelSize: 40
                font.bold: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXS
            Text {
                id: captionText
                objectName: "linkCaption"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                color: Theme.textPrimary
                font.pixelSize: Theme.phoneFontSmall + 2
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                id: messageText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                color: Theme.textSecondary
                font.pixelSize: Theme.phoneFontSmall - 4
                wrapMode: Text.WordWrap
            }
        }
        IconImage {
            Layout.alignment: Qt.AlignVCenter
            source: Artwork.icon("forward", Ui.rightToLeft)
            sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
            color: Theme.appBlue
        }
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: panel.tapped()
    }
}
