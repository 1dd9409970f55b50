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
    StackView.onDeactivating: { startTimer.stop(); logic.viewDeact() }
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

        GridLayout {
            id: slideshowCanvas
            objectName: "slideshowCanvas"
            visible: false
            anchors.fill: parent
            anchors.margins: Math.round(Ui.tpx(Theme.spacingXXL))
            flow: Ui.landscape ? GridLayout.LeftToRight : GridLayout.TopToBottom
            rows: Ui.landscape ? 1 : -1
            columns: Ui.landscape ? -1 : 1
            rowSpacing: slideshowScreen.gap
            columnSpacing: Math.round(Ui.tpx(Theme.spacingXXL))

            TrainingCardTablet {
                id: slideshowSet
                objectName: "slideshowSet"
                picture: slideshowScreen.slide.picture
                // A 4:3 card as large as the stage allows beside (or above) the labels.
                Layout.preferredWidth: Ui.landscape ? Math.min(slideshowCanvas.height * 4 / 3, slideshowCanvas.width * 0.58)
                                                    : slideshowCanvas.width
                Layout.preferredHeight: Ui.landscape ? Math.min(slideshowCanvas.height, Layout.preferredWidth * 3 / 4)
                                                     : Math.min(slideshowCanvas.width * 3 / 4, slideshowCanvas.height * 0.58)
                Layout.alignment: Qt.AlignCenter
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: slideshowScreen.gap

                // Landscape centres the labels beside the card; portrait keeps them under it.
                Item { visible: Ui.landscape; Layout.fillHeight: true }
                TrainingLabelTablet {
                    id: ssTargetLabel
                    objectName: "ssTargetLabel"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.round(Ui.tpx(180))
                    labelText: slideshowScreen.slide.target
                    fontFamily: slideshowScreen.slide.targetFamily
                    pixelSize: Ui.tpx(slideshowScreen.slide.targetSize)
                    loudSpeakerOn: Settings.loudspeakerVisible
                    onAudioButtonClicked: logic.loudspeaker()
                }
                TrainingLabelTablet {
                    id: ssNativeLabel
                    objectName: "ssNativeLabel"
                    visible: Settings.showNativeLabel
                    nativeStyle: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.round(Ui.tpx(130))
                    labelText: slideshowScreen.slide.native
                    fontFamily: slideshowScreen.slide.nativeFamily
                    pixelSize: Ui.tpx(slideshowScreen.slide.nativeSize * 0.8)
                }
                Item { Layout.fillHeight: true }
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
