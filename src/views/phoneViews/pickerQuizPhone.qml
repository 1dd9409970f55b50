import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The phone quiz screen: the question label of the running step above its
// answer controls (picture cards or written answers), the touch-for-answer
// bar, and the action bar with the way back, joker, forward and the menu.
// Its controller owns the quiz engine and decides everything that happens.
ScreenView {
    id: screen
    objectName: "pickerQuizPhone"

    property alias logic: logic
    readonly property string styleName: "quizCanvas"

    // What the view state shows: the kind of answer controls and how many.
    readonly property string answerKind: logic.answerKind
    readonly property int answerCount: logic.answerCount
    // Answer controls are made the first time a state showing them is entered.
    readonly property int cardsMade: logic.cardsMade
    readonly property int nativeMade: logic.nativeMade
    readonly property int targetMade: logic.targetMade

    readonly property bool landscape: Ui.landscape
    readonly property int margin: Theme.spacingL
    readonly property int gap: Theme.spacingM

    actionBarVisible: true
    keyHandler: function(key) { return logic.keyDown(key) }
    onViewActivate: {
        logic.activate()
        glows.warmUp()
    }
    onViewDeactivate: logic.deactivate()

    state: logic.viewState
    states: [
        State { name: "noState" },
        State { name: "pictureQuiz_6p" },
        State { name: "pictureQuiz_4p" },
        State { name: "pictureQuiz_3p" },
        State { name: "translationQuiz_6bt2n" },
        State { name: "translationQuiz_4bt2n" },
        State { name: "translationQuiz_3bt2n" },
        State { name: "translationQuiz_6bn2t" },
        State { name: "translationQuiz_4bn2t" },
        State { name: "translationQuiz_3bn2t" }
    ]

    // The target answer labels that exist choose their fonts again.
    function setSmallTargetLabelFont() {
        for (let k = 0; k < targetAnswers.count; ++k) {
            const loader = targetAnswers.itemAt(k)
            if (loader && loader.item)
                loader.item.fontSwitcher()
        }
    }

    QuizScreenController {
        id: logic
        objectName: "quizScreenController"
        // The answers' quick fade-out always ends before their fade-in starts.
        onFadeInCanvas: {
            if (fadeOutCanvasFast.running && answersArea.opacity > 0) {
                fadeInCanvas.pending = true
            } else {
                fadeOutCanvasFast.stop()
                fadeInCanvas.restart()
            }
        }
        onFadeOutCanvasFast: { fadeInCanvas.pending = false; fadeInCanvas.stop(); fadeOutCanvasFast.restart() }
        answersDrawn: answersArea.visible && answersArea.opacity > 0
        onFadeInQBar: fadeInQBar.restart()
        onFadeInTouchBar: fadeInTouchBar.restart()
        onGlowRequested: (target, color, periodMs) => glows.start(target, color, periodMs)
        onGlowsEnded: glows.clear()
        onRefontTargetAnswers: screen.setSmallTargetLabelFont()
    }

    ListModel { id: actionMenu; objectName: "actionMenu" }
    Component.onCompleted: {
        const rows = [[146, "home"], [139, "lessons"], [68, "forward"], [64, "joker"],
                      [115, "settings"], [141, "about"], [125, "exit"]]
        for (const r of rows) {
            // The joker's text explains itself after its first sentence; the menu shows the name.
            let caption = logic.caption(r[0])
            const stop = caption.indexOf(". ")
            if (stop > 0)
                caption = caption.substring(0, stop)
            actionMenu.append({ caption: caption, sub_key: r[1] })
        }
    }

    // Action bar ------------------------------------------------------------

    component BarButton: ToolButton {
        id: barButton
        property string iconName
        Layout.preferredWidth: 62
        Layout.preferredHeight: Theme.actionBarHeight - Theme.spacingS
        Layout.alignment: Qt.AlignVCenter
        display: AbstractButton.IconOnly
        icon.source: Artwork.icon(iconName, Ui.rightToLeft)
        icon.width: Theme.iconSize
        icon.height: Theme.iconSize
        icon.color: Theme.appBlue
        opacity: enabled ? 1 : 0.35
        background: Rectangle {
            radius: Theme.radiusMedium
            color: Theme.appBlue
            opacity: barButton.down ? 0.14 : 0
        }
    }

    navigationContent: [
        BarButton {
            id: homeButton
            objectName: "homeButton"
            iconName: "back"
            visible: !Settings.isIOS
            onClicked: logic.backToMainMenu()
        },
        Button {
            id: iosBackButton
            objectName: "backButtonIOS"
            visible: Settings.isIOS
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredHeight: 52
            // The narrower side is the symbol's, at the right when mirrored.
            leftPadding: mirrored ? Theme.spacingM : Theme.spacingS
            rightPadding: mirrored ? Theme.spacingS : Theme.spacingM
            spacing: 2
            // The symbol alone where the caption would leave the lesson title less than it needs.
            readonly property real fullWidth: leftPadding + rightPadding + spacing + icon.width + backMetrics.advanceWidth
            display: screen.barSpareWidth - fullWidth < titleMetrics.advanceWidth + Theme.spacingS
                     ? AbstractButton.IconOnly : AbstractButton.TextBesideIcon
            TextMetrics { id: backMetrics; text: iosBackButton.text; font: iosBackButton.font }
            text: logic.caption(15)
            font.pixelSize: Theme.phoneFontSmall
            font.bold: true
            icon.source: Artwork.icon("back32", Ui.rightToLeft)
            icon.width: Theme.smallIconSize
            icon.height: Theme.smallIconSize
            property real cornerRadius: Theme.radiusMedium
            contentItem: Item {}
            background: IOSButtonSkin { host: iosBackButton }
            onClicked: logic.backToMainMenu()
        }
    ]

    TextMetrics {
        id: titleMetrics
        text: logic.caption(9) + " " + Settings.currentLesson
        font.pixelSize: Theme.phoneFontBody
        font.bold: true
    }

    titleContent: Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        // Both lines start at the navigation side, whatever their script.
        Text {
            objectName: "quizTitle"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: logic.caption(9) + " " + Settings.currentLesson
            font.pixelSize: Theme.phoneFontBody
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.phoneFontSmall
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            objectName: "questionCounter"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            visible: logic.quiz.questionNr > 0
            text: logic.quiz.questionNr + " / 5"
            font.pixelSize: Theme.phoneFontSmall
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }

    actionContent: [
        BarButton {
            id: jokerB
            objectName: "jokerB"
            iconName: "joker"
            enabled: logic.jokerEnabled
            onClicked: logic.joker()
        },
        BarButton {
            id: forwardButton
            objectName: "forwardButton"
            iconName: Settings.isIOS ? "forward_ios" : "forward"
            onClicked: logic.forward()
        },
        BarButton {
            id: actionBarButton
            objectName: "actionBarButton"
            iconName: "menu"
            background: CalloutButtonSkin {
                id: menuSkin
                host: actionBarButton
                dropDown: Component {
                    CalloutButtonSkinInnerClass0 {
                        id: menuCallout
                        objectName: "actionMenuCallout"
                        // As wide as the longest row needs, within the stage; a
                        // row that still does not fit wraps.
                        width: {
                            let widest = 0
                            for (let i = 0; i < actionMenu.count; ++i)
                                widest = Math.max(widest, menuMetrics.advanceWidth(actionMenu.get(i).caption))
                            return Math.min(Math.max(380, Math.ceil(widest) + 2 * Theme.spacingM + 2 * Theme.spacingL + 2 * padding),
                                            Ui.stageWidth - 4 * Theme.spacingS)
                        }
                        FontMetrics { id: menuMetrics; font.pixelSize: Theme.phoneFontBody }
                        // Opens towards the screen from the bar's edge.
                        x: !owner ? 0 : Ui.rightToLeft ? 0 : owner.width - width
                        onAboutToShow: actMenu.currentIndex = -1
                        // The row selected when the list closes decides; none, nothing.
                        onClosed: {
                            const row = actMenu.currentIndex
                            actMenu.currentIndex = -1
                            if (row >= 0 && row < actionMenu.count)
                                logic.menuChosen(actionMenu.get(row).sub_key)
                        }
                        contentItem: ListView {
                            id: actMenu
                            // A pop-up lies outside the stage: it mirrors by itself.
                            LayoutMirroring.enabled: Ui.rightToLeft
                            LayoutMirroring.childrenInherit: true
                            objectName: "actMenu"
                            implicitHeight: contentHeight
                            interactive: false
                            model: actionMenu
                            currentIndex: -1
                            delegate: ItemDelegate {
                                id: row
                                required property int index
                                required property string caption
                                required property string sub_key
                                objectName: "menuRow_" + sub_key
                                width: ListView.view.width
                                // Paddings of our own: the style's would leave a wrapped caption too little room.
                                topPadding: Theme.spacingS
                                bottomPadding: Theme.spacingS
                                height: Math.max(Theme.buttonHeight + Theme.spacingS, rowText.implicitHeight + topPadding + bottomPadding)
                                contentItem: Text {
                                    id: rowText
                                    text: row.caption
                                    horizontalAlignment: Text.AlignLeft
                                    leftPadding: Theme.spacingM
                                    rightPadding: Theme.spacingM
                                    font.pixelSize: Theme.phoneFontBody
                                    color: Theme.textPrimary
                                    verticalAlignment: Text.AlignVCenter
                                    wrapMode: Text.Wrap
                                }
                                background: Rectangle {
                                    color: row.down ? Theme.borderBlue : "transparent"
                                    radius: Theme.radiusSmall
                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        height: 1
                                        color: Theme.borderBlue
                                        visible: row.index < actionMenu.count - 1
                                    }
                                }
                                onClicked: {
                                    actMenu.currentIndex = index
                                    menuCallout.close()
                                }
                            }
                        }
                    }
                }
            }
            onClicked: menuSkin.callout.open()
        }
    ]

    // Content -----------------------------------------------------------------

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }
    BackgroundPhone {}

    // The question area: one of the two big labels.
    Item {
        id: questionArea
        objectName: "questionArea"
        // Drawn only while a question is asked; it fades in with each question.
        visible: logic.questionShown
        // Landscape: the question column stands at the reading side.
        x: screen.landscape && Ui.rightToLeft ? parent.width - width - screen.margin : screen.margin
        // Portrait: the question and the cards stand together in the middle,
        // the room the cards leave split above and below them.
        y: screen.margin + (screen.landscape ? 0 : answersArea.freeHeight / 2)
        width: screen.landscape ? Math.round(parent.width * 0.42) - screen.margin : parent.width - 2 * screen.margin
        height: logic.questionHeight

        TargetLabelBigPhone {
            id: n2t
            objectName: "n2t"
            visible: !logic.nativeQuestion
            labelText: logic.questionItem.text_target || ""
            textShown: logic.textShown
            loudSpeakerOn: logic.loudspeakerShown
            showCorrectLabel: logic.quiz.showAnswerLabelNow
            correctText: logic.questionItem.text_native || ""
            visibleProgressBar: true
            progress: logic.quiz.questionNr / 5
            ySizeHeight: logic.questionHeight
            onNamedEvent: (name) => logic.labelEvent(name)
        }
        NativeLabelBigPhone {
            id: t2n
            objectName: "t2n"
            visible: logic.nativeQuestion
            labelNativeText: logic.questionItem.text_native || ""
            // A course without a phonetic script has no script to switch to.
            visiblePhoneticSwitch: Settings.havePhonetics
            showCorrectLabel: logic.quiz.showAnswerLabelNow
            correctText: logic.caption(31)
            visibleProgressBar: true
            progress: logic.quiz.questionNr / 5
            ySizeHeight: logic.questionHeight
            onNamedEvent: (name) => logic.labelEvent(name)
        }
    }

    // The answers: picture cards in rows of two, or one column of written answers.
    Item {
        id: answersArea
        objectName: "answersArea"
        // Unseen until their first fade-in.
        opacity: 0
        x: screen.landscape && !Ui.rightToLeft ? questionArea.x + questionArea.width + screen.margin : screen.margin
        y: screen.landscape ? screen.margin : 2 * screen.margin + logic.questionHeight
        width: screen.landscape ? parent.width - questionArea.width - 3 * screen.margin : parent.width - 2 * screen.margin
        height: parent.height - y - screen.margin

        readonly property int rows: Math.ceil(screen.answerCount / 2)
        readonly property real cellWidth: (width - screen.gap) / 2
        readonly property real cellHeight: rows > 0 ? (height - screen.gap * (rows - 1)) / rows : 0
        // The cards' own size rule (ImageCardPhone), so the block of cards is
        // known here: its columns stand a gap apart, as its rows do.
        readonly property real cardWidth: Math.max(0, Math.min(300, cellWidth, cellHeight * 4 / 3))
        readonly property real cardHeight: cardWidth * 3 / 4
        readonly property real blockWidth: Math.min(2, screen.answerCount) * cardWidth
                                           + (screen.answerCount > 1 ? screen.gap : 0)
        readonly property real blockHeight: rows * cardHeight + Math.max(0, rows - 1) * screen.gap
        readonly property real freeHeight: screen.answerKind === "pictures" ? Math.max(0, height - blockHeight) : 0
        readonly property real labelHeight: screen.answerCount > 0
            ? Math.min(104, (height - screen.gap * (screen.answerCount - 1)) / screen.answerCount) : 0
        // In landscape the column of written answers sits in the middle of its area.
        readonly property real columnTop: screen.landscape
            ? Math.max(0, (height - screen.answerCount * labelHeight - (screen.answerCount - 1) * screen.gap) / 2) : 0

        Repeater {
            id: cards
            model: 6
            delegate: Loader {
                id: cardSlot
                required property int index
                active: index < screen.cardsMade
                visible: screen.answerKind === "pictures" && index < screen.answerCount
                         && logic.slotVisible[index] === true
                readonly property int row: Math.floor(index / 2)
                x: screen.answerCount === 3 && index === 2
                   ? (answersArea.width - answersArea.cardWidth) / 2
                   : (answersArea.width - answersArea.blockWidth) / 2
                     + (Ui.rightToLeft ? 1 - index % 2 : index % 2) * (answersArea.cardWidth + screen.gap)
                y: answersArea.freeHeight / 2 + row * (answersArea.cardHeight + screen.gap)
                sourceComponent: ImageCardPhone {
                    objectName: cardSlot.index === 1 ? "testPic2" : "card" + (cardSlot.index + 1)
                    maxWidth: answersArea.cellWidth
                    maxHeight: answersArea.cellHeight
                    itemFileName: (logic.answerItems[cardSlot.index] || {}).image_url || ""
                    scale: cardArea.pressed ? 0.97 : 1
                    Behavior on scale { NumberAnimation { duration: 80 } }
                    MouseArea {
                        id: cardArea
                        anchors.fill: parent
                        onClicked: logic.answerTapped(cardSlot.index, parent)
                    }
                }
            }
        }

        Repeater {
            id: nativeAnswers
            model: 6
            delegate: Loader {
                id: nativeSlot
                required property int index
                active: index < screen.nativeMade
                visible: screen.answerKind === "native" && index < screen.answerCount
                         && logic.slotVisible[index] === true
                width: answersArea.width
                height: answersArea.labelHeight
                y: answersArea.columnTop + index * (answersArea.labelHeight + screen.gap)
                sourceComponent: NativeLabelSmallPhone {
                    objectName: "nativeLabel" + (nativeSlot.index + 1)
                    labelNativeText: (logic.answerItems[nativeSlot.index] || {}).text_native || ""
                    pressed: nativeArea.pressed
                    MouseArea {
                        id: nativeArea
                        anchors.fill: parent
                        onClicked: logic.answerTapped(nativeSlot.index, parent)
                    }
                }
            }
        }

        Repeater {
            id: targetAnswers
            model: 6
            delegate: Loader {
                id: targetSlot
                required property int index
                active: index < screen.targetMade
                visible: screen.answerKind === "target" && index < screen.answerCount
                         && logic.slotVisible[index] === true
                width: answersArea.width
                height: answersArea.labelHeight
                y: answersArea.columnTop + index * (answersArea.labelHeight + screen.gap)
                sourceComponent: TargetLabelSmallPhone {
                    objectName: "b" + (targetSlot.index + 1) + "n2t"
                    labelText: (logic.answerItems[targetSlot.index] || {}).text_target || ""
                    pressed: targetArea.pressed
                    MouseArea {
                        id: targetArea
                        anchors.fill: parent
                        onClicked: logic.answerTapped(targetSlot.index, parent)
                    }
                }
            }
        }
    }

    // The touch-for-answer bar: up while the answer delay runs.
    Rectangle {
        id: touchForAnswer
        objectName: "touchForAnswer"
        visible: logic.touchBarVisible
        enabled: logic.touchBarVisible
        opacity: 0
        onVisibleChanged: if (!visible) opacity = 0
        x: screen.landscape ? questionArea.x : screen.margin
        width: screen.landscape ? questionArea.width : parent.width - 2 * screen.margin
        height: Math.min(Math.max(120, touchRow.implicitHeight + 2 * Theme.spacingM),
                         screen.landscape ? parent.height - y - screen.margin : parent.height)
        y: screen.landscape ? questionArea.y + questionArea.height + screen.margin
                            : answersArea.y + (answersArea.height - height) / 2
        radius: Theme.radiusLarge
        color: Theme.panelBlue
        border.color: Theme.appBlue
        border.width: 2

        RowLayout {
            id: touchRow
            anchors.fill: parent
            anchors.margins: Theme.spacingM
            spacing: screen.landscape ? Theme.spacingS : Theme.spacingM
            IconImage {
                id: touchImage
                objectName: "touchImage"
                Layout.preferredWidth: screen.landscape ? 48 : 64
                Layout.preferredHeight: Layout.preferredWidth
                sourceSize.width: 64
                sourceSize.height: 64
                source: Artwork.icon("touch_bar")
                color: Theme.textOnBlue
            }
            Text {
                Layout.fillWidth: true
                text: logic.caption(169)
                wrapMode: Text.WordWrap
                font.pixelSize: screen.landscape ? Theme.phoneFontSmall - 3 : Theme.phoneFontSmall
                color: Theme.textOnPanel
                // Beside the question in landscape the column is narrow: the text takes more lines.
                maximumLineCount: screen.landscape ? 7 : 4
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "countdown"
                Layout.preferredWidth: screen.landscape ? 48 : 56
                Layout.preferredHeight: Layout.preferredWidth
                radius: width / 2
                color: Theme.white
                visible: !isNaN(logic.quiz.countdownNumber) && logic.quiz.countdownNumber >= 1
                Text {
                    anchors.centerIn: parent
                    text: Math.ceil(logic.quiz.countdownNumber)
                    font.pixelSize: Theme.phoneFontBody
                    font.bold: true
                    color: Theme.appBlue
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: logic.openAnswers()
        }
    }

    // Fades: their targets and durations are chosen here, from the design tokens.
    NumberAnimation {
        id: fadeInCanvas
        property bool pending: false
        target: answersArea; property: "opacity"; to: 1; duration: Theme.fadeDefault
    }
    NumberAnimation {
        id: fadeOutCanvasFast
        target: answersArea; property: "opacity"; to: 0; duration: Theme.fadeShort
        onFinished: if (fadeInCanvas.pending) { fadeInCanvas.pending = false; fadeInCanvas.restart() }
    }
    NumberAnimation { id: fadeInQBar; target: questionArea; property: "opacity"; from: 0; to: 1; duration: Theme.fadeDefault }
    NumberAnimation { id: fadeInTouchBar; target: touchForAnswer; property: "opacity"; from: 0; to: 1; duration: Theme.fadeDefault }

    AnswerGlows { id: glows }
}
