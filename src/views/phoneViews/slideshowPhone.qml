import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The training slideshow: each item of the lesson's first cluster with its
// picture, target text and translation, spoken and moved on by itself.
ScreenView {
    id: slideshowScreen
    objectName: "slideshowPhone"

    property alias logic: logic
    readonly property alias slideshowX: logic.slideshowX
    readonly property var slide: logic.slide

    actionBarVisible: true
    title: logic.title
    TrainingBarFit {
        id: barFit
        title: logic.title
        backCaption: logic.backCaption
        nextCaption: logic.nextCaption
        barWidth: slideshowScreen.width
    }

    titleContent: TrainingBarTitle { objectName: "screenTitle"; text: logic.title }
    keyHandler: function(key) { return logic.keyDown(key) }

    SlideshowPhoneLogic {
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
    // Stopped as soon as the screen starts to give way, not only at the end of the fade.
    onViewLeaving: { startTimer.stop(); logic.viewDeact() }
    onViewDeactivate: { startTimer.stop(); logic.viewDeact() }

    navigationContent: [
        TrainingBarButton { objectName: "homeButton"; iconName: "back"; caption: logic.backCaption; onClicked: logic.backMainMenu() },
        TrainingBarButton { objectName: "backButton2"; iosLook: true; symbolOnly: barFit.symbolsOnly; iconName: "back32"; caption: logic.backCaption; onClicked: logic.backMainMenu() }
    ]
    actionContent: [
        TrainingBarButton {
            objectName: "pauseButton1"; iconName: "pause"; caption: logic.pauseCaption
            visible: !Settings.isIOS && !logic.paused
            onClicked: logic.ssPause()
        },
        TrainingBarButton {
            objectName: "playButton1"; iconName: "play"; caption: logic.playCaption
            visible: !Settings.isIOS && logic.paused
            onClicked: logic.ssPlay()
        },
        TrainingBarButton { objectName: "forwardButton1"; iconName: "forward"; caption: logic.nextCaption; onClicked: logic.goToExplorer() },
        Item { objectName: "forwardSpacer"; Layout.preferredWidth: 0 },
        TrainingBarButton {
            objectName: "forwardButton2"; iosLook: true; symbolOnly: barFit.symbolsOnly; iconName: "forward_ios"; caption: logic.nextCaption; chevronAfter: true
            onClicked: logic.goToExplorer()
        }
    ]

    Rectangle { anchors.fill: parent; color: Theme.white }
    BackgroundPhone { }

    SwipeArea {
        id: swipes
        objectName: "swipeArea"
        anchors.fill: parent
        onSwiped: (offsetX, offsetY) => logic.onSwipe(offsetX, offsetY)

        // Portrait: the card above the labels; landscape: the card (and the
        // iOS look's control) on the left, the labels beside it.
        Item {
            id: slideshowCanvas
            objectName: "slideshowCanvas"
            anchors.fill: parent
            anchors.margins: Theme.spacingXL

            readonly property real iosControlsHeight: Settings.isIOS ? Theme.buttonHeight + Theme.spacingXL : 0
            readonly property real labelsHeight: ssTargetLabel.height + (ssNativeLabel.visible ? ssNativeLabel.height + labels.spacing : 0)

            Item {
                id: cardHolder
                width: Ui.landscape ? Math.min(300, slideshowCanvas.width * 0.45) : slideshowCanvas.width
                height: Ui.landscape ? slideshowCanvas.height - slideshowCanvas.iosControlsHeight
                                     : Math.max(0, Math.min(225, slideshowCanvas.height - slideshowCanvas.labelsHeight
                                                                 - slideshowCanvas.iosControlsHeight - 2 * Theme.spacingL))

                ImageCardPhone {
                    id: slideshowSet
                    objectName: "slideshowSet"
                    anchors.centerIn: parent
                    maxWidth: cardHolder.width
                    maxHeight: cardHolder.height
                    itemFileName: slideshowScreen.slide.image_url
                }
            }

            Column {
                id: labels
                x: Ui.landscape ? cardHolder.width + Theme.spacingXL : 0
                y: Ui.landscape ? Math.max(0, (slideshowCanvas.height - height) / 2) : cardHolder.height + Theme.spacingL
                width: slideshowCanvas.width - x
                spacing: Theme.spacingM

                TargetLabelBigPhone {
                    id: ssTargetLabel
                    objectName: "ssTargetLabel"
                    width: labels.width
                    labelText: slideshowScreen.slide.target
                    loudSpeakerOn: Settings.loudspeakerVisible
                    ySizeHeight: logic.questionHeight
                    onNamedEvent: (name) => { if (name === "AudioButtonClicked") logic.loudspeaker() }
                }
                NativeLabelBigPhone {
                    id: ssNativeLabel
                    objectName: "ssNativeLabel"
                    visible: Settings.showNativeLabel
                    width: labels.width
                    labelNativeText: slideshowScreen.slide.native
                    visiblePhoneticSwitch: Settings.havePhonetics
                }
            }

            // iOS look: one round pause or play control.
            Item {
                objectName: "iosControls"
                visible: Settings.isIOS
                x: 0
                y: Ui.landscape ? cardHolder.height : labels.y + labels.height + Theme.spacingL
                width: Ui.landscape ? cardHolder.width : slideshowCanvas.width
                height: slideshowCanvas.iosControlsHeight
                RoundControl {
                    id: pauseButton2
                    objectName: "pauseButton2"
                    iconName: "pause"
                    caption: logic.pauseCaption
                    visible: Settings.isIOS && !logic.paused
                    onTapped: logic.ssPause()
                }
                RoundControl {
                    id: playButton2
                    objectName: "playButton2"
                    iconName: "play"
                    caption: logic.playCaption
                    visible: Settings.isIOS && logic.paused
                    onTapped: logic.ssPlay()
                }
            }
        }
    }

    component RoundControl: Rectangle {
        id: control
        property string iconName
        property string caption
        signal tapped()
        Accessible.role: Accessible.Button
        Accessible.name: caption
        anchors.centerIn: parent
        width: Theme.buttonHeight + Theme.spacingXL
        height: width
        radius: width / 2
        color: tap.pressed ? Theme.appBlueDark : Theme.appBlue
        IconImage {
            anchors.centerIn: parent
            source: Artwork.icon(control.iconName)
            sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
            color: Theme.textOnBlue
        }
        MouseArea { id: tap; anchors.fill: parent; onClicked: control.tapped() }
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
