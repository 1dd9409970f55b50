import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Quvera

// The rows of a callout: a caption each, the row of the current value ticked.
// A tap on a row reports its index; the margins around the rows select none.
ListView {
    id: list

    property var rows: []
    property var currentValue
    property string valueRole: "value"
    // No cap of its own: the callout decides how much of the list shows, so
    // that a list cut short uses the room there is and ends on half a row.
    property real maxHeight: Infinity
    signal chosen(int index)

    // A list that scrolls opens on the row of the current value.
    function showCurrent() {
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i][valueRole] === currentValue) {
                positionViewAtIndex(i, ListView.Contain)
                return
            }
        }
    }

    // A pop-up lies outside the stage: it mirrors by itself.
    LayoutMirroring.enabled: Ui.rightToLeft
    LayoutMirroring.childrenInherit: true
    model: rows
    currentIndex: -1
    clip: true
    topMargin: Theme.spacingS
    bottomMargin: Theme.spacingS
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight + topMargin + bottomMargin > height
    // Both interfaces open this list: its scroll bar stays drawn while the
    // list is cut short, as the tablet lists' do.
    ScrollBar.vertical: ScrollBar {
        objectName: "scrollSign"
        policy: list.interactive ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }
    // As wide as the longest caption needs beside the tick, at least 300.
    implicitWidth: {
        // Reading the font ties the width to it, so the width follows once the metrics have it.
        if (!captionMetrics.font)
            return 300
        let widest = 0
        for (let i = 0; i < rows.length; ++i)
            widest = Math.max(widest, captionMetrics.advanceWidth(rows[i].caption))
        return Math.max(300, Math.ceil(widest) + 2 * Theme.spacingL + Theme.spacingS + Theme.smallIconSize + 2)
    }
    implicitHeight: Math.min(contentHeight + topMargin + bottomMargin, maxHeight)

    // The current row's caption is the boldest.
    FontMetrics {
        id: captionMetrics
        font.pixelSize: Theme.phoneFontBody
        font.weight: Font.DemiBold
    }

    delegate: Item {
        id: row
        required property var modelData
        required property int index
        readonly property bool current: modelData[list.valueRole] === list.currentValue
        objectName: "row" + index
        width: ListView.view.width
        height: Theme.buttonHeight + Theme.spacingS

        Rectangle {
            anchors.fill: parent
            color: Theme.appBlue
            opacity: tap.pressed ? 0.14 : row.current ? 0.07 : 0
        }
        Text {
            objectName: "calloutCaption"
            anchors.left: parent.left
            anchors.right: tick.left
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignLeft
            text: row.modelData.caption
            color: row.current ? Theme.appBlueDark : Theme.textPrimary
            font.pixelSize: Theme.phoneFontBody
            font.weight: row.current ? Font.DemiBold : Font.Normal
            elide: Text.ElideRight
        }
        IconImage {
            id: tick
            objectName: "calloutTick"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingL
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.smallIconSize
            height: Theme.smallIconSize
            sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
            source: Artwork.icon("correct")
            color: Theme.appBlue
            visible: row.current
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            onClicked: list.chosen(row.index)
        }
    }
}
