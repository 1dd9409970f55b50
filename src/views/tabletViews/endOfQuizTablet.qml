import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The end of a tablet quiz run: the result panel and the mistakes panel,
// side by side in landscape, one above the other in portrait; repeat as a
// picture quiz, or back to a fresh start screen.
ScreenView {
    id: endOfQuizTablet
    objectName: "endOfQuizTablet"

    property alias logic: logic
    readonly property string code: Settings.nativeISO
    readonly property bool landscapeLayout: state === "landscape"
    readonly property real margin: Ui.tpx(Theme.spacingXXL)

    keyHandler: function(key) { return logic.keyDown(key) }
    actionBarVisible: true

    state: Ui.landscape ? "landscape" : "portrait"
    states: [
        State { name: "portrait" },
        State { name: "landscape" }
    ]

    navigationContent: [
        IOSActionButtonsTabletIcon {
            objectName: "backButtonIOS"
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            Layout.alignment: Qt.AlignVCenter
            _label: Texts.at(139, endOfQuizTablet.code)
            onClicked: logic.backMainMenu()
        },
        TabletBarButton {
            objectName: "backButton"
            visible: !Settings.isIOS
            iconName: "back"
            text: Texts.at(139, endOfQuizTablet.code)
            onClicked: logic.backMainMenu()
        },
        Text {
            objectName: "titleLabel"
            Layout.fillHeight: true
            Layout.leftMargin: Ui.tpx(Theme.spacingS)
            verticalAlignment: Text.AlignVCenter
            text: Texts.at(9, endOfQuizTablet.code) + " " + Settings.currentLesson
            color: Theme.textPrimary
            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontTitle))
            font.weight: Font.DemiBold
        }
    ]
    actionContent: [
        IOSActionButtonsTablet {
            objectName: "repeatButtonIOS"
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            Layout.alignment: Qt.AlignVCenter
            _label: Texts.at(140, endOfQuizTablet.code)
            onClicked: logic.repeatQuiz()
        },
        TabletBarButton {
            objectName: "repeatButton"
            visible: !Settings.isIOS
            iconName: "refresh"
            text: Texts.at(140, endOfQuizTablet.code)
            onClicked: logic.repeatQuiz()
        },
        Item { Layout.preferredWidth: Ui.tpx(Theme.spacingS) }
    ]

    EndOfQuizTabletLogic {
        id: logic
        viewData: endOfQuizTablet.viewData
    }
    Component.onCompleted: logic.init()

    component ResultLine: RowLayout {
        id: line
        property string iconName
        property color iconColor
        property string caption
        property string value
        spacing: Ui.tpx(Theme.spacingL)
        IconImage {
            Layout.preferredWidth: Ui.tpx(Theme.iconSize)
            Layout.preferredHeight: Ui.tpx(Theme.iconSize)
            source: Artwork.icon(line.iconName)
            sourceSize: Qt.size(Ui.tpx(Theme.iconSize), Ui.tpx(Theme.iconSize))
            color: line.iconColor
        }
        Text {
            Layout.fillWidth: true
            text: line.caption
            color: Theme.textOnPanel
            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
            wrapMode: Text.WordWrap
        }
        Text {
            text: line.value
            color: Theme.textOnPanel
            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontTitle) * 1.3 * Settings.fontSizeMultiplier)
            font.weight: Font.Bold
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }

    // Landscape: a screen too short for the result at its least height scrolls.
    Flickable {
        id: page
        objectName: "endOfQuizPage"
        anchors.fill: parent
        readonly property real resultNeed: resultHeader.implicitHeight + 2 * resultBackground.padding
                                           + 3 * resultBackground.spacing + Ui.tpx(120) + congratulations.implicitHeight
                                           + correctLine.implicitHeight + wrongLine.implicitHeight
        contentWidth: width
        contentHeight: endOfQuizTablet.landscapeLayout ? Math.max(height, resultNeed + 2 * endOfQuizTablet.margin) : height
        interactive: contentHeight > height + 0.5
        clip: interactive
        boundsBehavior: Flickable.StopAtBounds

        // The group holding the panels: side by side at half the width each in
        // landscape, one above the other at 90 % in portrait.
        Item {
            id: panels
            objectName: "panels"
            x: endOfQuizTablet.margin
            y: endOfQuizTablet.margin
            width: page.width - 2 * endOfQuizTablet.margin
            height: page.contentHeight - 2 * endOfQuizTablet.margin
            readonly property real panelWidth: endOfQuizTablet.landscapeLayout ? (width - endOfQuizTablet.margin) / 2
                                                                                : width * 0.9

            // The result of the run.
            ColumnLayout {
                id: resultPanel
                objectName: "resultPanel"
                x: endOfQuizTablet.landscapeLayout ? (Ui.rightToLeft ? panels.width - width : 0) : (panels.width - width) / 2
                width: panels.panelWidth
                height: endOfQuizTablet.landscapeLayout ? panels.height : implicitHeight
                spacing: 0

                HeaderTablet {
                    id: resultHeader
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    panelHeaderText: Texts.at(30, endOfQuizTablet.code).replace(/[:：]\s*$/, "")
                }
                PanelBackgroundTablet {
                    id: resultBackground
                    anchors.horizontalCenter: undefined
                    Layout.fillWidth: true
                    Layout.fillHeight: endOfQuizTablet.landscapeLayout
                    Layout.preferredHeight: implicitHeight
                    centred: true

                    // targetLabelBigTablet: the run's score.
                    Rectangle {
                        id: targetLabelBigTablet
                        objectName: "targetLabelBigTablet"
                        width: parent.width
                        // Landscape: as tall as the panel leaves beside the other lines, from
                        // 120 up to 230, so that a short screen keeps every line in its panel.
                        height: endOfQuizTablet.landscapeLayout
                                ? Math.max(Ui.tpx(120), Math.min(Ui.tpx(230), resultBackground.height - 2 * resultBackground.padding
                                                                 - 3 * resultBackground.spacing - congratulations.implicitHeight
                                                                 - correctLine.implicitHeight - wrongLine.implicitHeight))
                                : Ui.tpx(190)
                        radius: Ui.tpx(Theme.radiusLarge)
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.appBlue }
                            GradientStop { position: 1; color: Theme.appBlueDark }
                        }
                        Column {
                            anchors.centerIn: parent
                            Text {
                                objectName: "scoreCaption"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: Texts.at(31, endOfQuizTablet.code)
                                color: Qt.rgba(1, 1, 1, 0.85)
                                font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
                            }
                            Text {
                                objectName: "scoreLabel"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: isNaN(logic.score) ? "–" : logic.score + "%"
                                color: Theme.textOnBlue
                                font.pixelSize: Ui.fontPx(targetLabelBigTablet.height * 0.5)
                                font.weight: Font.Bold
                            }
                        }
                    }
                    Text {
                        id: congratulations
                        objectName: "congratulationsLabel"
                        width: parent.width
                        text: Texts.at(27, endOfQuizTablet.code)
                        color: Theme.textOnPanel
                        font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                    }
                    ResultLine {
                        id: correctLine
                        objectName: "correctLine"
                        width: parent.width
                        iconName: "correct"
                        iconColor: Theme.correct
                        caption: Texts.at(28, endOfQuizTablet.code)
                        value: logic.correctAnswers
                    }
                    ResultLine {
                        id: wrongLine
                        objectName: "wrongLine"
                        width: parent.width
                        iconName: "wrong"
                        iconColor: Theme.wrong
                        caption: Texts.at(29, endOfQuizTablet.code)
                        value: logic.wrongAnswers
                    }
                }
            }

            // The mistakes, each by its recorded translation; a tap plays it.
            ColumnLayout {
                id: mistakesPanel
                objectName: "mistakesPanel"
                x: endOfQuizTablet.landscapeLayout ? (Ui.rightToLeft ? 0 : panels.width - width) : resultPanel.x
                y: endOfQuizTablet.landscapeLayout ? 0 : resultPanel.height + endOfQuizTablet.margin
                width: panels.panelWidth
                height: panels.height - y
                spacing: 0

                HeaderTablet {
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    panelHeaderText: Texts.at(59, endOfQuizTablet.code)
                }
                PanelBackgroundTablet {
                    id: mistakesBackground
                    anchors.horizontalCenter: undefined
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Rectangle {
                        width: parent.width
                        height: mistakesBackground.height - 2 * mistakesBackground.padding
                        radius: Theme.radiusSmall
                        color: Theme.white
                        clip: true

                        Text {
                            objectName: "noMistakesLabel"
                            anchors.centerIn: parent
                            visible: mistakeL.count === 0
                            text: "✓  " + Texts.at(31, endOfQuizTablet.code)
                            color: Theme.textSecondary
                            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
                        }
                        ListView {
                            id: mistakeL
                            objectName: "mistakeL"
                            anchors.fill: parent
                            boundsBehavior: Flickable.StopAtBounds
                            model: logic.mistakes
                            currentIndex: count > 0 ? 0 : -1
                            ScrollIndicator.vertical: ScrollIndicator {}
                            // endOfQuizTabletInnerClass0: the translation in the
                            // row's font size, the target text below it.
                            delegate: ItemDelegate {
                                id: mistakeRow
                                required property int index
                                required property string target
                                objectName: "mistakeRow_" + index
                                width: ListView.view.width
                                height: Math.max(Ui.tpx(100), rowTexts.implicitHeight + 2 * Ui.tpx(Theme.spacingM))
                                leftPadding: Ui.tpx(Theme.spacingL)
                                rightPadding: Ui.tpx(Theme.spacingL)
                                background: Rectangle {
                                    color: mistakeRow.down ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.18)
                                           : mistakeRow.ListView.isCurrentItem ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.08)
                                                                               : "transparent"
                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        x: Ui.tpx(Theme.spacingL)
                                        width: parent.width - 2 * x
                                        height: 1
                                        color: Theme.borderBlue
                                    }
                                }
                                contentItem: RowLayout {
                                    spacing: Ui.tpx(Theme.spacingL)
                                    IconImage {
                                        Layout.preferredWidth: Ui.tpx(Theme.smallIconSize)
                                        Layout.preferredHeight: Ui.tpx(Theme.smallIconSize)
                                        source: Artwork.icon("wrong")
                                        sourceSize: Qt.size(Ui.tpx(Theme.smallIconSize), Ui.tpx(Theme.smallIconSize))
                                        color: Theme.wrong
                                    }
                                    ColumnLayout {
                                        id: rowTexts
                                        Layout.fillWidth: true
                                        spacing: 0
                                        // Both start beside the row's icon; the target word keeps its own direction.
                                        Text {
                                            objectName: "mistakeLabel"
                                            Layout.fillWidth: true
                                            horizontalAlignment: Text.AlignLeft
                                            text: endOfQuizTablet.list_labelFunc2(mistakeRow.index)
                                            color: Theme.textPrimary
                                            font.pixelSize: Ui.fontPx(logic.rowFontSize * Settings.fontSizeMultiplier)
                                            elide: Text.ElideRight
                                        }
                                        Text {
                                            objectName: "mistakeTarget"
                                            Layout.fillWidth: true
                                            horizontalAlignment: Text.AlignLeft
                                            visible: text.length > 0
                                            text: mistakeRow.target
                                            color: Theme.textSecondary
                                            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall) * Settings.fontSizeMultiplier)
                                            elide: Text.ElideRight
                                        }
                                    }
                                    IconImage {
                                        Layout.preferredWidth: Ui.tpx(40)
                                        Layout.preferredHeight: Ui.tpx(40)
                                        source: Artwork.icon("loudspeaker")
                                        sourceSize: Qt.size(Ui.tpx(Theme.smallIconSize), Ui.tpx(Theme.smallIconSize))
                                        color: Theme.appBlue
                                    }
                                }
                                onClicked: {
                                    ListView.view.currentIndex = index
                                    logic.playAudio(index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    function list_labelFunc2(row) { return logic.list_labelFunc2(row) }
}
