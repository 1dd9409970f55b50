import QtQuick
import QtQuick.Controls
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
    StackView.onDeactivating: startTimer.stop()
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
        width: ListView.view ? ListView.view.width : 0
        height: Math.round(myFontSize * 2.2)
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

        // Portrait: the two groups one above the other at 90 % of the width;
        // landscape: side by side, half the width each.
        Item {
            id: explorerCanvas
            objectName: "explorerCanvas"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Math.round(Ui.tpx(Theme.spacingXXL))

            readonly property real half: Ui.landscape ? (width - explorerScreen.gap) / 2 : width * 0.9
            readonly property real groupHeight: Ui.landscape ? height : (height - explorerScreen.gap) / 2

            ColumnLayout {
                id: showcase
                objectName: "showcase"
                x: Ui.landscape ? (Ui.rightToLeft ? explorerCanvas.width - width : 0) : (explorerCanvas.width - width) / 2
                width: explorerCanvas.half
                height: explorerCanvas.groupHeight
                spacing: explorerScreen.gap

                TrainingCardTablet {
                    id: explorerSet
                    objectName: "explorerSet"
                    picture: explorerScreen.shown.picture
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                TrainingLabelTablet {
                    id: explTargetLabel
                    objectName: "explTargetLabel"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.round(Ui.tpx(160))
                    labelText: explorerScreen.shown.target
                    fontFamily: explorerScreen.shown.targetFamily
                    pixelSize: Ui.tpx(explorerScreen.shown.targetSize)
                    loudSpeakerOn: false
                }
            }

            ListView {
                id: explList
                objectName: "explList"
                x: Ui.landscape ? (Ui.rightToLeft ? 0 : explorerCanvas.width - width) : showcase.x
                y: Ui.landscape ? 0 : explorerCanvas.height - height
                width: explorerCanvas.half
                height: explorerCanvas.groupHeight
                clip: true
                spacing: Math.round(Ui.tpx(Theme.spacingS))
                model: logic.items
                currentIndex: logic.selectedIndex
                boundsBehavior: Flickable.StopAtBounds
                delegate: ExplorerTabletInnerClass0 { }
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
