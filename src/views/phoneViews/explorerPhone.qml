import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// The last stage of the training: the cluster's items by their translation;
// a tap shows an item's picture and target text and speaks it.
ScreenView {
    id: explorerScreen
    objectName: "explorerPhone"

    property alias logic: logic
    readonly property var shown: logic.shown

    function list_labelFuncExpl(row) { return logic.list_labelFuncExpl(row) }

    actionBarVisible: true
    title: logic.title
    TrainingBarFit {
        id: barFit
        title: logic.title
        backCaption: logic.backCaption
        nextCaption: logic.nextCaption
        barWidth: explorerScreen.width
    }

    titleContent: TrainingBarTitle { objectName: "screenTitle"; text: logic.title }
    keyHandler: function(key) { return logic.keyDown(key) }

    ExplorerPhoneLogic {
        id: logic
        onCanvasIn: canvasIn.restart()
        onFadeIn: fadeIn.restart()
    }

    OneShotTimer {
        id: startTimer
        objectName: "startTimer"
        interval: 10
        onTriggered: logic.continueHandler()
    }

    onViewActivate: {
        logic.init()
        startTimer.start()
    }
    onViewLeaving: startTimer.stop()

    navigationContent: [
        TrainingBarButton { objectName: "homeButton"; iconName: "back"; caption: logic.backCaption; onClicked: logic.backMainMenu() },
        TrainingBarButton { objectName: "backButton2"; iosLook: true; symbolOnly: barFit.symbolsOnly; iconName: "back32"; caption: logic.backCaption; onClicked: logic.backMainMenu() }
    ]
    actionContent: [
        TrainingBarButton { objectName: "forwardButton1"; iconName: "forward"; caption: logic.nextCaption; onClicked: logic.gotoQuiz() },
        Item { objectName: "forwardSpacer"; Layout.preferredWidth: 0 },
        TrainingBarButton {
            objectName: "forwardButton2"; iosLook: true; symbolOnly: barFit.symbolsOnly; iconName: "forward_ios"; caption: logic.nextCaption; chevronAfter: true
            onClicked: logic.gotoQuiz()
        }
    ]

    Rectangle { anchors.fill: parent; color: Theme.white }
    BackgroundPhone { }

    // A row of the list: the owner's label function gives its text.
    component ExplorerPhoneInnerClass0: Rectangle {
        id: row
        required property int index
        property var outerDocument: explorerScreen
        readonly property bool selected: index === logic.selectedIndex
        objectName: "explRow" + index
        width: ListView.view ? ListView.view.width : 0
        height: Theme.buttonHeight + Theme.spacingL
        radius: Theme.radiusMedium
        color: selected ? Theme.appBlue : (rowTap.pressed ? Qt.rgba(Theme.borderBlue.r, Theme.borderBlue.g, Theme.borderBlue.b, 0.35) : Theme.white)
        border.color: Theme.borderBlue
        border.width: selected ? 0 : 1

        Text {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingL
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: row.outerDocument.list_labelFuncExpl(explList.model.get(row.index))
            font.pixelSize: Ui.fontPx(Theme.phoneFontBody * Settings.fontSizeMultiplier)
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

    GridLayout {
        id: explorerCanvas
        objectName: "explorerCanvas"
        anchors.fill: parent
        anchors.margins: Theme.spacingXL
        flow: Ui.landscape ? GridLayout.LeftToRight : GridLayout.TopToBottom
        rows: Ui.landscape ? 1 : -1
        columns: Ui.landscape ? -1 : 1
        rowSpacing: Theme.spacingL
        columnSpacing: Theme.spacingXL

        ColumnLayout {
            id: showcase
            Layout.fillWidth: !Ui.landscape
            Layout.preferredWidth: Ui.landscape ? explorerCanvas.width * 0.5 : -1
            Layout.fillHeight: Ui.landscape
            Layout.preferredHeight: Ui.landscape ? -1 : explorerCanvas.height * 0.55
            spacing: Theme.spacingM

            Item {
                id: cardHolder
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumHeight: 225

                ImageCardPhone {
                    id: explorerSet
                    objectName: "explorerSet"
                    anchors.centerIn: parent
                    maxWidth: cardHolder.width
                    maxHeight: cardHolder.height
                    itemFileName: explorerScreen.shown.image_url
                }
            }
            TargetLabelBigPhone {
                id: explTargetLabel
                objectName: "explTargetLabel"
                Layout.fillWidth: true
                Layout.preferredHeight: ySizeHeight
                ySizeHeight: logic.questionHeight
                labelText: explorerScreen.shown.target
                // No loudspeaker here: the screen listens to none of the label's events.
                loudSpeakerOn: false
            }
        }

        ListView {
            id: explList
            objectName: "explList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacingS
            model: logic.items
            currentIndex: logic.selectedIndex
            boundsBehavior: Flickable.StopAtBounds
            delegate: ExplorerPhoneInnerClass0 { }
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
