import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// The tablet training slideshow: each item of the lesson's first cluster with
// its picture, target text and translation, spoken and moved on by itself.
ScreenView {
    id: slideshowScreen
    objectName: "slideshowTablet"

    property alias logic: logic
    readonly property alias slideshowX: logic.slideshowX
    readonly property var slide: logic.slide
    readonly property int gap: Math.round(Ui.tpx(Theme.spacingXL))

    actionBarVisible: true
    title: logic.title
    titleContent: TrainingBarTitleTablet { objectName: "screenTitle"; text: logic.title }
    keyHandler: function(key) { return logic.keyDown(key) }

    SlideshowTabletLogic {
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
        slideshowScreen.state = "slideShow"
        startTimer.start()
    }
    // Stopped as soon as the screen starts to give way, not only at the end of the fade.
    onViewLeaving: { startTimer.stop(); logic.viewDeact() }
    onViewDeactivate: { startTimer.stop(); logic.viewDeact() }

    // Only the background until the screen is active.
    state: "noState"
    states: State {
        name: "slideShow"
        PropertyChanges { target: slideshowCanvas; visible: true }
    }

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
        Item { Layout.preferredWidth: Theme.spacingS },
        TrainingBarButtonTablet {
            objectName: "pauseButton1"; iconName: "pause"; caption: logic.pauseCaption
            visible: !Settings.isIOS && !logic.paused
            onClicked: logic.ssPause()
        },
        TrainingBarButtonTablet {
            objectName: "playButton1"; iconName: "play"; caption: logic.playCaption
            visible: !Settings.isIOS && logic.paused
            onClicked: logic.ssPlay()
        },
        TrainingBarButtonTablet { objectName: "forwardButton1"; iconName: "forward"; caption: logic.nextCaption; onClicked: logic.goToExplorer() },
        IOSActionButtonsTablet {
            objectName: "pauseButton2"
            visible: Settings.isIOS && !logic.paused
            _label: logic.pauseCaption
            Layout.alignment: Qt.AlignVCenter
            onClicked: logic.ssPause()
        },
        IOSActionButtonsTablet {
            objectName: "playButton2"
            visible: Settings.isIOS && logic.paused
            _label: logic.playCaption
            Layout.alignment: Qt.AlignVCenter
            onClicked: logic.ssPlay()
        },
        Item { visible: Settings.isIOS; Layout.preferredWidth: Theme.spacingS },
        IOSActionButtonsTablet {
            objectName: "forwardButton2"
            visible: Settings.isIOS
            _label: logic.nextCaption
            Layout.alignment: Qt.AlignVCenter
            onClicked: logic.goToExplorer()
        },
        Item { visible: Settings.isIOS; Layout.preferredWidth: Theme.spacingXS }
    ]

    Rectangle { anchors.fill: parent; color: Theme.white }
    BackgroundTablet { objectName: "backgroundTablet" }

    SwipeArea {
        id: swipes
        objectName: "swipeArea"
        anchors.fill: parent
        onSwiped: (offsetX, offsetY) => logic.onSwipe(offsetX, offsetY)

        // Landscape: the card beside the labels; portrait: the card above them.
        // The card is as high as its row and as wide as it is high (the
        // course's pictures are square), so card and labels fill the screen.
        Item {
            id: slideshowCanvas
            objectName: "slideshowCanvas"
            visible: false
            anchors.fill: parent
            anchors.margins: Math.round(Ui.tpx(Theme.spacingXXL))

            readonly property real labelsHeight: ssTargetLabel.height
                + (ssNativeLabel.visible ? ssNativeLabel.height + labels.spacing : 0)
            // The card's side: the row's height, within the room the labels leave.
            readonly property real side: Math.max(0, Ui.landscape
                ? Math.min(height, (width - slideshowScreen.gap) * 0.6)
                : Math.min(width, height - labelsHeight - slideshowScreen.gap))

            GridLayout {
                id: slide
                objectName: "slideRow"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                flow: Ui.landscape ? GridLayout.LeftToRight : GridLayout.TopToBottom
                rows: Ui.landscape ? 1 : 2
                columns: Ui.landscape ? 2 : 1
                rowSpacing: slideshowScreen.gap
                columnSpacing: slideshowScreen.gap

                Item {
                    id: cardHolder
                    objectName: "cardHolder"
                    Layout.preferredWidth: slideshowCanvas.side
                    Layout.preferredHeight: slideshowCanvas.side
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

                    ImageCardTablet {
                        id: slideshowSet
                        objectName: "slideshowSet"
                        width: cardHolder.width
                        itemFileName: slideshowScreen.slide.image_url
                    }
                }

                Column {
                    id: labels
                    Layout.fillWidth: true
                    Layout.preferredHeight: slideshowCanvas.labelsHeight
                    Layout.alignment: Qt.AlignVCenter
                    spacing: slideshowScreen.gap

                    TargetLabelBigTablet {
                        id: ssTargetLabel
                        objectName: "ssTargetLabel"
                        width: labels.width
                        labelText: slideshowScreen.slide.target
                        loudSpeakerOn: Settings.loudspeakerVisible
                        onNamedEvent: (name) => { if (name === "AudioButtonClicked") logic.loudspeaker() }
                    }
                    NativeLabelBigTablet {
                        id: ssNativeLabel
                        objectName: "ssNativeLabel"
                        visible: Settings.showNativeLabel
                        width: labels.width
                        labelNativeText: slideshowScreen.slide.native
                        visiblePhoneticSwitch: Settings.havePhonetics
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: canvasIn
        target: slideshowCanvas
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.fadeActivity
    }
    NumberAnimation {
        id: fadeIn
        targets: [slideshowSet, ssTargetLabel, ssNativeLabel]
        property: "opacity"
        from: 0.2
        to: 1
        duration: Theme.fadeDefault
    }
}
