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
    StackView.onDeactivating: { startTimer.stop(); logic.viewDeact() }
    onViewDeactivate: { startTimer.stop(); logic.viewDeact() }

    navigationContent: [
        TrainingBarButton { objectName: "homeButton"; iconName: "back"; caption: logic.backCaption; onClicked: logic.backMainMenu() },
        TrainingBarButton { objectName: "backButton2"; iosLook: true; iconName: "back32"; caption: logic.backCaption; onClicked: logic.backMainMenu() }
    ]
    actionContent: [
        TrainingBarButton {
            objectName: "pauseButton1"; iconName: "pause"; caption: "Pause"
            visible: !Settings.isIOS && !logic.paused
            onClicked: logic.ssPause()
        },
        TrainingBarButton {
            objectName: "playButton1"; iconName: "play"; caption: "Play"
            visible: !Settings.isIOS && logic.paused
            onClicked: logic.ssPlay()
        },
        TrainingBarButton { objectName: "forwardButton1"; iconName: "forward"; caption: logic.nextCaption; onClicked: logic.goToExplorer() },
        Item { objectName: "forwardSpacer"; Layout.preferredWidth: 0 },
        TrainingBarButton {
            objectName: "forwardButton2"; iosLook: true; iconName: "forward_ios"; caption: logic.nextCaption; chevronAfter: true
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

        GridLayout {
            id: slideshowCanvas
            objectName: "slideshowCanvas"
            anchors.fill: parent
            anchors.margins: Theme.spacingXL
            flow: Ui.landscape ? GridLayout.LeftToRight : GridLayout.TopToBottom
            rows: Ui.landscape ? 1 : -1
            columns: Ui.landscape ? -1 : 1
            rowSpacing: Theme.spacingL
            columnSpacing: Theme.spacingXL

            TrainingCard {
                id: slideshowSet
                objectName: "slideshowSet"
                picture: slideshowScreen.slide.picture
                Layout.fillWidth: !Ui.landscape
                Layout.fillHeight: true
                Layout.preferredWidth: Ui.landscape ? height * 4 / 3 : -1
                Layout.maximumWidth: Ui.landscape ? slideshowCanvas.width * 0.55 : Number.POSITIVE_INFINITY
                Layout.alignment: Qt.AlignHCenter
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: Ui.landscape
                Layout.alignment: Qt.AlignTop
                spacing: Theme.spacingM

                TrainingLabel {
                    id: ssTargetLabel
                    objectName: "ssTargetLabel"
                    Layout.fillWidth: true
                    Layout.preferredHeight: ySizeHeight
                    Layout.fillHeight: Ui.landscape
                    Layout.maximumHeight: ySizeHeight
                    ySizeHeight: logic.questionHeight
                    labelText: slideshowScreen.slide.target
                    fontFamily: slideshowScreen.slide.targetFamily
                    pixelSize: slideshowScreen.slide.targetSize
                    loudSpeakerOn: Settings.loudspeakerVisible
                    onAudioButtonClicked: logic.loudspeaker()
                }
                TrainingLabel {
                    id: ssNativeLabel
                    objectName: "ssNativeLabel"
                    visible: Settings.showNativeLabel
                    nativeStyle: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: 100
                    labelText: slideshowScreen.slide.native
                    fontFamily: slideshowScreen.slide.nativeFamily
                    pixelSize: slideshowScreen.slide.nativeSize * 0.8
                }

                // iOS look: one round pause or play control under the labels.
                Item {
                    objectName: "iosControls"
                    visible: Settings.isIOS
                    Layout.fillWidth: true
                    Layout.preferredHeight: Theme.buttonHeight + Theme.spacingXL
                    RoundControl {
                        id: pauseButton2
                        objectName: "pauseButton2"
                        iconName: "pause"
                        visible: Settings.isIOS && !logic.paused
                        onTapped: logic.ssPause()
                    }
                    RoundControl {
                        id: playButton2
                        objectName: "playButton2"
                        iconName: "play"
                        visible: Settings.isIOS && logic.paused
                        onTapped: logic.ssPlay()
                    }
                }
                Item { Layout.fillHeight: Ui.landscape; visible: Ui.landscape }
            }
        }
    }

    component RoundControl: Rectangle {
        id: control
        property string iconName
        signal tapped()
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
