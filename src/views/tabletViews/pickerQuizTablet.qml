import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The tablet quiz screen: the question label of the running step above the
// answers (a landscape grid of picture cards in rows of three, a portrait
// grid in rows of two, or one column of written answers), the
// touch-for-answer bar, and the action bar with the way back, the joker and
// forward in both looks. It shares the phone screen's controller, which
// owns the quiz engine and decides everything that happens.
ScreenView {
    id: screen
    objectName: "pickerQuizTablet"

    property alias logic: logic
    readonly property string styleName: "quizCanvas"

    // What the view state shows: the kind of answer controls and how many.
    readonly property string answerKind: logic.answerKind
    readonly property int answerCount: logic.answerCount
    // Answer controls are made the first time a state showing them is entered
    // and kept for the life of the screen: cards by number (1 to 13), labels
    // up to the largest count seen.
    property var cardsMade: []
    readonly property int nativeMade: logic.nativeMade
    readonly property int targetMade: logic.targetMade

    readonly property bool landscape: Ui.landscape
    // A small tablet's short stage keeps its room for the answers.
    readonly property real margin: Ui.tpx(Settings.isSmallTablet ? Theme.spacingL : Theme.spacingXXL)
    readonly property real gap: Ui.tpx(Settings.isSmallTablet ? Theme.spacingM : Theme.spacingXL)
    // The rows of the two grids in the current state.
    readonly property var landscapeRows: TabletQuizGrid.gridRows(state, true)
    readonly property var portraitRows: TabletQuizGrid.gridRows(state, false)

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
    function markMade() {
        // Both grids of a picture state are made together, so that a
        // rotation only switches which one shows.
        const made = cardsMade.slice()
        let grew = false
        for (const rows of [TabletQuizGrid.gridRows(state, true), TabletQuizGrid.gridRows(state, false)])
            for (const row of rows)
                for (const card of row)
                    if (made[card] !== true) {
                        made[card] = true
                        grew = true
                    }
        if (grew)
            cardsMade = made
    }
    onStateChanged: markMade()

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
        // Back always leads to a fresh tablet start screen.
        mainMenuScreen: "startScreenTablet"
        lessonsScreen: "startScreenTablet"
        endScreen: "endOfQuizTablet"
        settingsScreen: "settingsTablet"
        aboutScreen: "aboutUsTablet"
        jokersOffOnActivation: true
        // The answers' quick fade-out always ends before their fade-in starts.
        onFadeInCanvas: {
            if (fadeOutCanvasFast.running && pickerTotalCanvas.opacity > 0) {
                fadeInCanvas.pending = true
            } else {
                fadeOutCanvasFast.stop()
                fadeInCanvas.restart()
            }
        }
        onFadeOutCanvasFast: { fadeInCanvas.pending = false; fadeInCanvas.stop(); fadeOutCanvasFast.restart() }
        answersDrawn: pickerTotalCanvas.visible && pickerTotalCanvas.opacity > 0
        onFadeInQBar: fadeInQBar.restart()
        onFadeInTouchBar: fadeInTouchBar.restart()
        onGlowRequested: (target, color, periodMs) => glows.start(target, color, periodMs)
        onGlowsEnded: glows.clear()
        onRefontTargetAnswers: screen.setSmallTargetLabelFont()
        onLeftChanged: glows.clear()
    }

    // Action bar ------------------------------------------------------------

    // The Android look: an icon button in the application's blue.
    component BarButton: ToolButton {
        id: barButton
        property string iconName
        Layout.preferredWidth: Math.round(Ui.tpx(72))
        Layout.preferredHeight: Theme.actionBarHeight - Theme.spacingS
        Layout.alignment: Qt.AlignVCenter
        display: AbstractButton.IconOnly
        icon.source: Artwork.icon(iconName, Ui.rightToLeft)
        icon.width: Math.round(Ui.tpx(Theme.iconSize))
        icon.height: Math.round(Ui.tpx(Theme.iconSize))
        icon.color: Theme.appBlue
        opacity: enabled ? 1 : 0.35
        background: Rectangle {
            radius: Ui.tpx(Theme.radiusMedium)
            color: Theme.appBlue
            opacity: barButton.down ? 0.14 : 0
        }
    }
    component BarSpacer: Item {
        Layout.preferredWidth: Ui.tpx(Theme.spacingS)
        Layout.preferredHeight: 1
        visible: Settings.isIOS
    }

    // The iOS joker button shows the joker's name, the part before its explanation.
    readonly property string jokerName: logic.caption(64).split(/\s*[.:：]\s*/)[0]
    // The iOS captions of back and forward give way to their symbols where
    // they would leave the title less than 300 of the bar.
    FontMetrics {
        id: barMetrics
        font.pixelSize: Math.round(Theme.tabletFontSmall * Settings.scalingFactiorUI)
        font.weight: Font.DemiBold
    }
    readonly property bool compactBar: {
        if (!Settings.isIOS)
            return false
        // The title's room, the back button's symbol, the two spacers, and the
        // bar's own margins, paddings and gaps between its areas and buttons.
        let need = Ui.tpx(300) + Ui.tpx(Theme.smallIconSize) + 2 * Ui.tpx(Theme.spacingS)
                 + 2 * Ui.tpx(Theme.spacingS) + 8 * Theme.spacingS
        for (const t of [logic.caption(15), jokerName, logic.caption(68)])
            need += barMetrics.advanceWidth(t) + 2 * Math.round(Theme.spacingXL * Settings.scalingFactiorUI)
        // A tenth to spare: the estimate knows nothing of shaping and rounding.
        return Ui.stageWidth < need * 1.1
    }

    navigationContent: [
        IOSActionButtonsTabletIcon {
            id: backButtonIOS
            objectName: "backButtonIOS"
            // Told again whenever the caption comes or goes: the bar's layout kept
            // the symbol-only width after a turn gave the caption back.
            Layout.preferredWidth: implicitWidth
            visible: Settings.isIOS
            Layout.alignment: Qt.AlignVCenter
            _label: screen.compactBar ? "" : logic.caption(15)
            onClicked: logic.backToMainMenu()
        },
        BarButton {
            id: backButton
            objectName: "backButton"
            iconName: "back"
            visible: !Settings.isIOS
            onClicked: logic.backToMainMenu()
        }
    ]

    titleContent: Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        // Both lines start at the navigation side, whatever their script.
        Text {
            objectName: "quizTitle"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: logic.caption(9) + " " + Settings.currentLesson
            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody))
            font.bold: true
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            objectName: "questionCounter"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            visible: logic.quiz.questionNr > 0
            text: logic.quiz.questionNr + " / 5"
            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }

    actionContent: [
        BarButton {
            id: jokerB
            objectName: "jokerB"
            iconName: "joker"
            visible: !Settings.isIOS
            enabled: logic.jokerEnabled
            onClicked: logic.joker()
        },
        BarButton {
            id: forwardButton
            objectName: "forwardButton"
            iconName: "forward"
            visible: !Settings.isIOS
            onClicked: logic.forward()
        },
        IOSActionButtonsTablet {
            id: jokerB1
            objectName: "jokerB1"
            visible: Settings.isIOS
            Layout.alignment: Qt.AlignVCenter
            enabled: logic.jokerEnabled
            _label: screen.jokerName
            onClicked: logic.joker()
        },
        BarSpacer {},
        IOSActionButtonsTablet {
            id: forwardButtonIOS
            objectName: "forwardButtonIOS"
            // Told again whenever the caption comes or goes: the bar's layout kept
            // the symbol-only width after a turn gave the caption back.
            Layout.preferredWidth: implicitWidth
            visible: Settings.isIOS
            Layout.alignment: Qt.AlignVCenter
            _label: screen.compactBar ? "" : logic.caption(68)
            icon.source: screen.compactBar ? Artwork.icon("forward_ios") : ""
            onClicked: logic.forward()
        },
        BarSpacer {}
    ]

    // Content -----------------------------------------------------------------

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }
    BackgroundTablet {}

    // The question area: one of the two big labels.
    Item {
        id: questionArea
        objectName: "questionArea"
        // Drawn only while a question is asked; it fades in with each question.
        visible: logic.questionShown
        x: screen.margin
        y: screen.margin
        width: parent.width - 2 * screen.margin
        height: logic.nativeQuestion ? t2n.height : n2t.height

        TargetLabelBigTablet {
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
            onNamedEvent: (name) => logic.labelEvent(name)
        }
        NativeLabelBigTablet {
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
            onNamedEvent: (name) => logic.labelEvent(name)
        }
        // A small tablet sets the labels' height by orientation; a large one
        // leaves the labels their own.
        Binding { target: n2t; property: "ySizeHeight"; when: Settings.isSmallTablet; value: TabletQuizGrid.labelHeight(screen.landscape) }
        Binding { target: t2n; property: "ySizeHeight"; when: Settings.isSmallTablet; value: TabletQuizGrid.labelHeight(screen.landscape) }
    }

    // The answers: the two picture grids and the column of written answers.
    Item {
        id: pickerTotalCanvas
        objectName: "pickerTotalCanvas"
        // Unseen until their first fade-in.
        opacity: 0
        x: screen.margin
        y: questionArea.y + questionArea.height + screen.margin
        width: parent.width - 2 * screen.margin
        height: parent.height - y - screen.margin

        // One grid of cards `first` to `first + count - 1`, laid out by the rows of the state.
        component CardGrid: Item {
            id: grid
            property int first: 1
            property int count: 7
            property var rows: []
            // Three answers in landscape: one row of cards 75 % of the grid's height.
            readonly property bool singleRow: rows.length === 1
            readonly property int columns: rows.reduce((m, r) => Math.max(m, r.length), 0)
            readonly property real cellWidth: columns > 0 ? (width - screen.gap * (columns - 1)) / columns : 0
            readonly property real cellHeight: rows.length > 0
                ? (singleRow ? height * 0.75 : (height - screen.gap * (rows.length - 1)) / rows.length) : 0
            // Cards keep a 4:3 frame inside their cell.
            readonly property real cardWidth: Math.max(0, Math.min(cellWidth, cellHeight * 4 / 3))
            readonly property real cardHeight: cardWidth * 3 / 4
            readonly property real blockHeight: rows.length * cardHeight + Math.max(0, rows.length - 1) * screen.gap
            anchors.fill: parent

            Repeater {
                model: grid.count
                delegate: Loader {
                    id: cardSlot
                    required property int index
                    readonly property int card: grid.first + index
                    readonly property int answerSlot: TabletQuizGrid.cardSlot(card)
                    // Where the card stands in the state's rows (row, column and the
                    // row's length, read together), or none.
                    readonly property var place: {
                        for (let r = 0; r < grid.rows.length; ++r) {
                            const c = grid.rows[r].indexOf(card)
                            if (c >= 0)
                                return { row: r, column: c, inRow: grid.rows[r].length }
                        }
                        return null
                    }
                    active: screen.cardsMade[card] === true
                    visible: place !== null && logic.slotVisible[answerSlot] === true
                    width: grid.cardWidth
                    height: grid.cardHeight
                    // A right-to-left interface reads a row from the right.
                    x: place === null ? 0
                       : (grid.width - place.inRow * grid.cardWidth - (place.inRow - 1) * screen.gap) / 2
                         + (Ui.rightToLeft ? place.inRow - 1 - place.column : place.column) * (grid.cardWidth + screen.gap)
                    y: place === null ? 0 : (grid.height - grid.blockHeight) / 2 + place.row * (grid.cardHeight + screen.gap)
                    sourceComponent: ImageCardTablet {
                        objectName: "card" + cardSlot.card
                        picNumber: cardSlot.card
                        width: cardSlot.width
                        itemFileName: (logic.answerItems[cardSlot.answerSlot] || {}).image_url || ""
                        scale: cardArea.pressed ? 0.97 : 1
                        Behavior on scale { NumberAnimation { duration: 80 } }
                        MouseArea {
                            id: cardArea
                            anchors.fill: parent
                            onClicked: logic.answerTapped(cardSlot.answerSlot, parent)
                        }
                    }
                }
            }
        }

        CardGrid {
            id: landscapeOrient
            objectName: "landscapeOrient"
            visible: screen.landscape
            first: 1
            count: 7
            rows: screen.landscapeRows
        }
        CardGrid {
            id: portraitOrient
            objectName: "portraitOrient"
            visible: !screen.landscape
            first: 8
            count: 6
            rows: screen.portraitRows
        }

        // The column of written answers; its labels are taller in portrait,
        // so that the column fills the taller screen.
        Item {
            id: answerColumn
            objectName: "answerColumn"
            width: Math.min(parent.width, Ui.tpx(880))
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property real labelHeight: screen.answerCount > 0
                ? Math.min(Ui.tpx(screen.landscape ? 120 : 300),
                           (height - screen.gap * (screen.answerCount - 1)) / screen.answerCount) : 0
            readonly property real columnHeight: screen.answerCount * labelHeight + Math.max(0, screen.answerCount - 1) * screen.gap
            // Right under the question, in both orientations.
            readonly property real columnTop: 0

            Repeater {
                id: nativeAnswers
                model: 6
                delegate: Loader {
                    id: nativeSlot
                    required property int index
                    active: index < screen.nativeMade
                    visible: screen.answerKind === "native" && index < screen.answerCount
                             && logic.slotVisible[index] === true
                    width: answerColumn.width
                    height: answerColumn.labelHeight
                    y: answerColumn.columnTop + index * (answerColumn.labelHeight + screen.gap)
                    sourceComponent: NativeLabelSmallTablet {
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
                    width: answerColumn.width
                    height: answerColumn.labelHeight
                    y: answerColumn.columnTop + index * (answerColumn.labelHeight + screen.gap)
                    sourceComponent: TargetLabelSmallTablet {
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
    }

    // The touch-for-answer bar: up over the answers while the answer delay runs.
    Rectangle {
        id: touchForAnswer
        objectName: "touchForAnswer"
        visible: logic.touchBarVisible
        enabled: logic.touchBarVisible
        opacity: 0
        onVisibleChanged: if (!visible) opacity = 0
        width: Math.min(pickerTotalCanvas.width, Ui.tpx(820))
        height: Math.max(Ui.tpx(150), touchRow.implicitHeight + 2 * Ui.tpx(Theme.spacingL))
        x: pickerTotalCanvas.x + (pickerTotalCanvas.width - width) / 2
        y: pickerTotalCanvas.y + Math.max(0, (pickerTotalCanvas.height - height) / 2)
        radius: Ui.tpx(Theme.radiusLarge)
        color: Theme.panelBlue
        border.color: Theme.appBlue
        border.width: Math.max(2, Math.round(Ui.tpx(2)))

        Row {
            id: touchRow
            anchors.centerIn: parent
            width: parent.width - 2 * Ui.tpx(Theme.spacingXL)
            spacing: Ui.tpx(Theme.spacingL)
            IconImage {
                id: touchImage
                objectName: "touchImage"
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.tpx(72)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: Artwork.icon("touch_bar")
                color: Theme.textOnBlue
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: touchRow.width - touchImage.width - countdown.width - 2 * touchRow.spacing
                text: logic.caption(169)
                wrapMode: Text.WordWrap
                font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
                color: Theme.textOnPanel
                maximumLineCount: 4
                elide: Text.ElideRight
            }
            Rectangle {
                id: countdown
                objectName: "countdown"
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.tpx(64)
                height: width
                radius: width / 2
                color: Theme.white
                opacity: !isNaN(logic.quiz.countdownNumber) && logic.quiz.countdownNumber >= 1 ? 1 : 0
                Text {
                    anchors.centerIn: parent
                    text: isNaN(logic.quiz.countdownNumber) ? "" : Math.ceil(logic.quiz.countdownNumber)
                    font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody))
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
        target: pickerTotalCanvas; property: "opacity"; to: 1; duration: Theme.fadeDefault
    }
    NumberAnimation {
        id: fadeOutCanvasFast
        target: pickerTotalCanvas; property: "opacity"; to: 0; duration: Theme.fadeShort
        onFinished: if (fadeInCanvas.pending) { fadeInCanvas.pending = false; fadeInCanvas.restart() }
    }
    NumberAnimation { id: fadeInQBar; target: questionArea; property: "opacity"; from: 0; to: 1; duration: Theme.fadeDefault }
    NumberAnimation { id: fadeInTouchBar; target: touchForAnswer; property: "opacity"; from: 0; to: 1; duration: Theme.fadeDefault }

    AnswerGlows {
        id: glows
        glowRadius: Ui.tpx(20)
        glowSamples: 41
    }
}
