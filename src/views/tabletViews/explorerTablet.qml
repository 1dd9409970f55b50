import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// The last stage of the tablet training: the cluster's items by their
// translation; a tap shows an item's picture and target text and speaks it.
ScreenView {
    id: explorerScreen
    objectName: "explorerTablet"

    property alias logic: logic
    readonly property var shown: logic.shown
    readonly property int gap: Math.round(Ui.tpx(Theme.spacingXL))

    function list_labelFuncExpl(row) { return logic.list_labelFuncExpl(row) }

    actionBarVisible: true
    title: logic.title
    titleContent: TrainingBarTitleTablet { objectName: "screenTitle"; text: logic.title }
    keyHandler: function(key) { return logic.keyDown(key) }

    ExplorerTabletLogic {
        id: logic
        onCanvasIn: canvasIn.restart()
        onFadeIn: fadeIn.restart()
    }

    OneShotTimer {
        id: startTimer
        objectName: "startTimer"
        interval: logic.startDelay
        onTriggered: logic.continueHandler()
    }

    onViewActivate: {
        logic.init()
        startTimer.start()
    }
    // A start still pending when the screen gives way fills nothing.
    onViewLeaving: startTimer.stop()
    onViewDeactivate: startTimer.stop()

    navigationContent: [
        IOSActionButtonsTabletIcon {
            objectName: "backButton2"
            visible: Settings.isIOS
            _label: logic.backCaption
            Layout.alignment: Qt.AlignVCenter
            onClicked: logic.backMainMenu()
        },
        TrainingBarButtonTablet { objectName: "homeButton"; iconName: "back"; caption: logic.backCaption; onClicked: logic.backMainMenu() }
    ]
    actionContent: [
        IOSActionButtonsTablet {
            objectName: "forwardButton2"
            visible: Settings.isIOS
            _label: logic.nextCaption
            Layout.alignment: Qt.AlignVCenter
            onClicked: logic.gotoQuiz()
        },
        TrainingBarButtonTablet { objectName: "forwardButton1"; iconName: "forward"; caption: logic.nextCaption; onClicked: logic.gotoQuiz() },
        Item { objectName: "forwardSpacer"; Layout.preferredWidth: Theme.spacingXS }
    ]

    Rectangle { anchors.fill: parent; color: Theme.white }

    // A row of the list: the owner's label function gives its text.
    component ExplorerTabletInnerClass0: Rectangle {
        id: row
        required property int index
        property var outerDocument: explorerScreen
        property int myFontSize: Math.floor(Ui.tpx(40))
        readonly property bool selected: index === logic.selectedIndex
        objectName: "explRow" + index
        width: ListView.view ? ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin : 0
        height: ListView.view ? ListView.view.rowHeight : Math.round(myFontSize * 2.2)
        radius: Math.round(Ui.tpx(Theme.radiusMedium))
        color: selected ? Theme.appBlue : (rowTap.pressed ? Qt.rgba(Theme.borderBlue.r, Theme.borderBlue.g, Theme.borderBlue.b, 0.35) : Theme.white)
        border.color: Theme.borderBlue
        border.width: selected ? 0 : Math.max(1, Math.round(Ui.tpx(1)))

        Text {
            objectName: "rowLabel"
            anchors.fill: parent
            anchors.leftMargin: Math.round(Ui.tpx(Theme.spacingXL))
            anchors.rightMargin: Math.round(Ui.tpx(Theme.spacingXL))
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: row.outerDocument.list_labelFuncExpl(explList.model.get(row.index))
            font.pixelSize: row.myFontSize
            font.family: logic.shown.nativeFamily.length > 0 ? logic.shown.nativeFamily : Qt.application.font.family
            color: row.selected ? Theme.textOnBlue : Theme.textPrimary
        }
        MouseArea {
            id: rowTap
            anchors.fill: parent
            onClicked: {
                explList.currentIndex = row.index
                logic.rowTapped(row.index)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HeaderTablet {
            objectName: "explorerHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            panelHeaderText: logic.headerText
        }

        // The content: a spacer 40 high, the two groups (one above the other
        // at 90 % of the width in portrait, side by side at half the width
        // each in landscape), and a spacer of 2 % of the height (20 % in
        // landscape).
        ColumnLayout {
            id: explorerCanvas
            objectName: "explorerCanvas"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                objectName: "explorerSpacer1"
                Layout.fillWidth: true
                Layout.preferredHeight: Ui.tpx(40)
                Layout.minimumHeight: Ui.tpx(40)
            }

            GridLayout {
                id: explorerContent
                objectName: "explorerContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignHCenter
                flow: Ui.landscape ? GridLayout.LeftToRight : GridLayout.TopToBottom
                rows: Ui.landscape ? 1 : -1
                columns: Ui.landscape ? -1 : 1
                rowSpacing: 0
                columnSpacing: 0

                // Shares of the screen's content, not of this layout, whose own
                // size follows its groups.
                readonly property real groupWidth: explorerScreen.contentArea.width * (Ui.landscape ? 0.5 : 0.9)

                // The picture and its word. The card is as high as the room the
                // word leaves and as wide as it is high (the course's pictures
                // are square).
                ColumnLayout {
                    id: showcase
                    objectName: "showcase"
                    Layout.preferredWidth: explorerContent.groupWidth
                    Layout.maximumWidth: explorerContent.groupWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                    spacing: explorerScreen.gap

                    Item {
                        id: cardRow
                        objectName: "cardRow"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: Ui.tpx(120)
                        Item {
                            id: cardHolder
                            objectName: "cardHolder"
                            height: Math.min(cardRow.height, cardRow.width - 2 * explorerScreen.gap)
                            width: height
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            ImageCardTablet {
                                id: explorerSet
                                objectName: "explorerSet"
                                width: cardHolder.width
                                itemFileName: explorerScreen.shown.image_url
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: explTargetLabel.height
                        TargetLabelBigTablet {
                            id: explTargetLabel
                            objectName: "explTargetLabel"
                            x: explorerScreen.gap
                            width: parent.width - 2 * explorerScreen.gap
                            labelText: explorerScreen.shown.target
                            // No loudspeaker here: the screen listens to none of the label's events.
                            loudSpeakerOn: false
                        }
                    }
                }

                ListView {
                    id: explList
                    objectName: "explList"
                    // Rows give way to fit the list in its room, down to a height that
                    // still reads well; past that the list scrolls and shows its bar.
                    readonly property real fullRow: Math.round(Math.floor(Ui.tpx(40)) * 2.2)
                    readonly property real mostRow: Math.round(Math.floor(Ui.tpx(40)) * 2.8)
                    readonly property real leastRow: Math.round(Math.floor(Ui.tpx(40)) * 1.5)
                    readonly property real rowHeight: count > 0 && Ui.landscape
                        ? Math.max(leastRow, Math.min(mostRow, Math.floor((height - topMargin - bottomMargin - spacing * (count - 1)) / count)))
                        : fullRow
                    Layout.preferredWidth: explorerContent.groupWidth
                    Layout.maximumWidth: explorerContent.groupWidth
                    Layout.fillHeight: Ui.landscape
                    // Portrait: as high as its rows, the picture takes the rest; room for a
                    // cluster's six from the start, so that the screen keeps its layout
                    // when the list fills.
                    readonly property real rowsHeight: Math.max(6, count) * (fullRow + spacing) - spacing
                    Layout.preferredHeight: Ui.landscape ? -1 : rowsHeight
                    Layout.minimumHeight: Ui.landscape ? 0 : rowsHeight
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                    Layout.topMargin: Ui.landscape ? 0 : explorerScreen.gap
                    leftMargin: explorerScreen.gap
                    rightMargin: explorerScreen.gap
                    clip: true
                    spacing: Math.round(Ui.tpx(Theme.spacingS))
                    model: logic.items
                    currentIndex: logic.selectedIndex
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollSignTablet { }
                    delegate: ExplorerTabletInnerClass0 { }
                }
            }

            Item {
                objectName: "explorerSpacer2"
                Layout.fillWidth: true
                Layout.preferredHeight: explorerScreen.contentArea.height * (Ui.landscape ? 0.2 : 0.02)
                Layout.minimumHeight: Layout.preferredHeight
            }
        }
    }

    NumberAnimation {
        id: canvasIn
        target: explList
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.fadeActivity
    }
    NumberAnimation {
        id: fadeIn
        targets: [explorerSet, explTargetLabel]
        property: "opacity"
        from: 0.2
        to: 1
        duration: Theme.fadeDefault
    }
}
