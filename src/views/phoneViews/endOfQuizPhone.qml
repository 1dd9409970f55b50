import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The end of a phone quiz run: the result, the mistakes with their sounds,
// repeat as a picture quiz, back to the main menu.
ScreenView {
    id: endOfQuizPhone
    objectName: "endOfQuizPhone"

    property alias logic: logic
    readonly property string code: Settings.nativeISO
    readonly property bool landscapeLayout: state === "landscape"

    keyHandler: function(key) { return logic.keyDown(key) }
    actionBarVisible: true
    title: Texts.at(9, code) + " " + Settings.currentLesson

    state: Ui.landscape ? "landscape" : "portrait"
    states: [
        State { name: "portrait" },
        State { name: "landscape" }
    ]

    navigationContent: [
        PhoneBarButton {
            objectName: "backButton"
            iconName: "back"
            visible: !Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            onClicked: logic.backMainMenu()
        },
        PhoneIOSBarButton {
            id: iosBack
            objectName: "backButtonIOS"
            text: Texts.at(146, endOfQuizPhone.code)
            icon.source: Artwork.icon("back32", Ui.rightToLeft)
            // The symbol alone where the caption would leave the title less than it needs.
            readonly property real fullWidth: leftPadding + rightPadding + spacing + icon.width + backMetrics.advanceWidth
            display: endOfQuizPhone.barSpareWidth - fullWidth < titleMetrics.advanceWidth + Theme.spacingS
                     ? AbstractButton.IconOnly : AbstractButton.TextBesideIcon
            TextMetrics { id: backMetrics; text: iosBack.text; font: iosBack.font }
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            onClicked: logic.backMainMenu()
        }
    ]
    actionContent: [
        PhoneBarButton {
            objectName: "repeatButton"
            iconName: "refresh"
            visible: !Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            onClicked: logic.repeatQuiz()
        },
        Item { Layout.preferredWidth: Theme.spacingXS },
        PhoneIOSBarButton {
            objectName: "repeatButtonIOS"
            text: Texts.at(140, endOfQuizPhone.code)
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            onClicked: logic.repeatQuiz()
        }
    ]

    TextMetrics {
        id: titleMetrics
        text: endOfQuizPhone.title
        font.pixelSize: Theme.barTitleFont
        font.weight: Font.DemiBold
    }

    EndOfQuizLogic {
        id: logic
        viewData: endOfQuizPhone.viewData
    }
    Component.onCompleted: logic.init()

    component ResultLine: RowLayout {
        property string iconName
        property color iconColor
        property string caption
        property string value
        spacing: Theme.spacingM
        IconImage {
            source: Artwork.icon(parent.iconName)
            sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
            color: parent.iconColor
        }
        Text {
            Layout.fillWidth: true
            text: parent.caption
            color: Theme.textPrimary
            font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
            wrapMode: Text.WordWrap
        }
        Text {
            text: parent.value
            color: Theme.textPrimary
            font.pixelSize: Ui.fontPx(Theme.phoneFontTitle * Settings.fontSizeMultiplier)
            font.weight: Font.DemiBold
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.height + 2 * Theme.spacingL
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        GridLayout {
            id: body
            x: Theme.spacingL
            y: Theme.spacingL
            width: scroller.width - 2 * Theme.spacingL
            columns: endOfQuizPhone.landscapeLayout ? 2 : 1
            columnSpacing: Theme.spacingXL
            rowSpacing: Theme.spacingM

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: Theme.spacingM

                // The big label: the run's score.
                Rectangle {
                    id: targetLabelBigPhone
                    objectName: "targetLabelBigPhone"
                    Layout.fillWidth: true
                    Layout.preferredHeight: logic.questionHeight
                    radius: Theme.radiusLarge
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.appBlue }
                        GradientStop { position: 1; color: Theme.appBlueDark }
                    }
                    Column {
                        anchors.centerIn: parent
                        spacing: 0
                        Text {
                            objectName: "scoreCaption"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Texts.at(30, endOfQuizPhone.code)
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                        }
                        Text {
                            objectName: "scoreLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: isNaN(logic.score) ? "–" : logic.score + "%"
                            color: Theme.textOnBlue
                            font.pixelSize: Ui.fontPx(logic.questionHeight * 0.48)
                            font.weight: Font.Bold
                        }
                    }
                }
                Text {
                    objectName: "congratulationsLabel"
                    Layout.fillWidth: true
                    text: Texts.at(27, endOfQuizPhone.code)
                    color: Theme.textPrimary
                    font.pixelSize: Ui.fontPx((endOfQuizPhone.landscapeLayout ? Theme.phoneFontSmall : Theme.phoneFontBody)
                                              * Settings.fontSizeMultiplier)
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                ResultLine {
                    objectName: "correctLine"
                    Layout.fillWidth: true
                    iconName: "correct"
                    iconColor: Theme.correct
                    caption: Texts.at(28, endOfQuizPhone.code)
                    value: logic.correctAnswers
                }
                ResultLine {
                    objectName: "wrongLine"
                    Layout.fillWidth: true
                    iconName: "wrong"
                    iconColor: Theme.wrong
                    caption: Texts.at(29, endOfQuizPhone.code)
                    value: logic.wrongAnswers
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: Theme.spacingS

                Text {
                    objectName: "mistakesHeader"
                    Layout.fillWidth: true
                    Layout.topMargin: endOfQuizPhone.landscapeLayout ? 0 : Theme.spacingS
                    text: Texts.at(59, endOfQuizPhone.code)
                    color: Theme.textSecondary
                    font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                    font.weight: Font.DemiBold
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1
                }
                Text {
                    objectName: "noMistakesLabel"
                    Layout.fillWidth: true
                    visible: mistakeL.count === 0
                    text: "✓  " + Texts.at(31, endOfQuizPhone.code)
                    color: Theme.textSecondary
                    font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                }
                ListView {
                    id: mistakeL
                    objectName: "mistakeL"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: logic.mistakes
                    currentIndex: count > 0 ? 0 : -1
                    delegate: ItemDelegate {
                        id: mistakeRow
                        required property int index
                        required property string label
                        required property string target
                        objectName: "mistakeRow_" + index
                        width: ListView.view.width
                        // Grows with its two lines at the iOS font factor.
                        height: Math.max(88, implicitContentHeight + topPadding + bottomPadding)
                        leftPadding: Theme.spacingM
                        rightPadding: Theme.spacingM
                        background: Rectangle {
                            radius: Theme.radiusMedium
                            color: mistakeRow.down ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.16)
                                                   : Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.06)
                            border.color: mistakeRow.ListView.isCurrentItem ? Theme.borderBlue : "transparent"
                            border.width: 1
                        }
                        contentItem: RowLayout {
                            spacing: Theme.spacingM
                            IconImage {
                                source: Artwork.icon("wrong")
                                sourceSize: Qt.size(16, 16)
                                color: Theme.wrong
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                // Both start beside the row's icon; the target word keeps its own direction.
                                Text {
                                    objectName: "mistakeLabel"
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                    text: endOfQuizPhone.list_labelFunc2(mistakeRow.index)
                                    color: Theme.textPrimary
                                    font.pixelSize: Ui.fontPx(Theme.phoneFontBody * Settings.fontSizeMultiplier)
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    objectName: "mistakeTarget"
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                    visible: text.length > 0
                                    text: mistakeRow.target
                                    color: Theme.textSecondary
                                    font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                                    wrapMode: Text.Wrap
                                }
                            }
                            IconImage {
                                source: Artwork.icon("loudspeaker")
                                sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
                                color: Theme.appBlue
                            }
                        }
                        onClicked: {
                            ListView.view.currentIndex = index
                            logic.playAudio(index)
                        }
                    }
                    spacing: Theme.spacingS
                }
            }
        }
    }

    function list_labelFunc2(row) { return logic.list_labelFunc2(row) }
}
