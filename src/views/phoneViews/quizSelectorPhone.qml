import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The phone main menu: the four activities of the current lesson, the way
// back to the lessons, settings, about and exit.
ScreenView {
    id: quizSelectorPhone
    objectName: "quizSelectorPhone"

    property alias logic: logic
    readonly property string code: Settings.nativeISO

    keyHandler: function(key) { return logic.keyDown(key) }
    actionBarVisible: true
    // The iOS back button names the lessons; the content names the lesson.
    title: Settings.isIOS ? "" : Texts.at(146, code)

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
            onClicked: logic.backToLessons()
        },
        PhoneIOSBarButton {
            objectName: "backButtonIOS"
            text: Texts.at(139, quizSelectorPhone.code)
            icon.source: Artwork.icon("back32")
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            onClicked: logic.backToLessons()
        }
    ]
    actionContent: [
        PhoneBarButton {
            objectName: "settingsButton"
            iconName: "settings"
            onClicked: logic.openSettings()
        },
        PhoneActionMenu {
            id: actionMenu
            rows: [
                { sub_key: "lessons", caption: Texts.at(139, quizSelectorPhone.code), icon: "back" },
                { sub_key: "settings", caption: Texts.at(115, quizSelectorPhone.code), icon: "settings" },
                { sub_key: "about", caption: Texts.at(141, quizSelectorPhone.code), icon: "help" },
                { sub_key: "exit", caption: Texts.at(125, quizSelectorPhone.code), icon: "cancel" }
            ]
            onChosen: (subKey) => logic.menuChosen(subKey)
        }
    ]

    MainMenuLogic { id: logic }

    component ActivityButton: ItemDelegate {
        id: tile
        property string iconName
        property string caption
        property string hint
        // The least height of a tile; a caption or hint that wraps makes it taller.
        property real baseHeight: 112
        implicitHeight: Math.max(baseHeight, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: Theme.spacingL
        rightPadding: Theme.spacingL
        background: Rectangle {
            radius: Theme.radiusLarge
            color: tile.down ? Theme.tileBlueDown : Theme.tileBlue
            border.color: Qt.rgba(1, 1, 1, 0.55)
            border.width: 2
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.14) }
                    GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                }
            }
        }
        contentItem: RowLayout {
            spacing: Theme.spacingL
            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                width: 68
                height: 68
                radius: 34
                color: Qt.rgba(1, 1, 1, 0.18)
                IconImage {
                    anchors.centerIn: parent
                    source: Artwork.icon(tile.iconName)
                    sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
                    color: Theme.textOnBlue
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: tile.caption
                    color: Theme.textOnBlue
                    font.pixelSize: Ui.fontPx(Theme.phoneFontBody * Settings.fontSizeMultiplier)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: tile.hint
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * 0.8 * Settings.fontSizeMultiplier)
                    wrapMode: Text.Wrap
                }
            }
            IconImage {
                Layout.alignment: Qt.AlignVCenter
                source: Artwork.icon("forward")
                sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
    }

    Rectangle {
        objectName: "screenBackground"
        anchors.fill: parent
        color: Theme.screenBackground
    }

    BackgroundPhone {}

    SwipeArea {
        anchors.fill: parent
        onSwiped: (offsetX, offsetY) => logic.swiped(offsetX)

        // Tiles grown with their text (the iOS font factor, long languages) may
        // be taller than a landscape screen: the page then scrolls.
        Flickable {
            id: page
            objectName: "mainMenuPage"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, layout.implicitHeight + 2 * Theme.spacingL)
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick

            GridLayout {
                id: layout
                x: Theme.spacingL
                y: Theme.spacingL
                width: page.width - 2 * Theme.spacingL
                height: page.contentHeight - 2 * Theme.spacingL
                columns: quizSelectorPhone.state === "landscape" ? 2 : 1
                columnSpacing: Theme.spacingL
                rowSpacing: Theme.spacingM

                // The lesson, and the way to the about screen.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: quizSelectorPhone.state === "landscape" ? 1 : -1
                    Layout.alignment: Qt.AlignTop
                    Layout.rowSpan: quizSelectorPhone.state === "landscape" ? 2 : 1
                    spacing: Theme.spacingXS
                    Text {
                        objectName: "lessonNumberLabel"
                        Layout.fillWidth: true
                        text: Texts.at(9, quizSelectorPhone.code) + " " + Settings.currentLesson
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                        font.weight: Font.DemiBold
                        font.capitalization: Font.AllUppercase
                        font.letterSpacing: 1
                    }
                    Text {
                        objectName: "lessonNameLabel"
                        Layout.fillWidth: true
                        text: logic.lessonName
                        color: Theme.textOnBlue
                        font.pixelSize: Ui.fontPx(Theme.phoneFontTitle * Settings.fontSizeMultiplier)
                        font.weight: Font.DemiBold
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Item { Layout.preferredHeight: Theme.spacingS }
                    Rectangle {
                        id: aboutGroup
                        objectName: "aboutGroup"
                        visible: quizSelectorPhone.state === "landscape"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(72, aboutText.implicitHeight + 2 * Theme.spacingS)
                        radius: Theme.radiusMedium
                        color: aboutTap.pressed ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.12) : Qt.rgba(1, 1, 1, Theme.panelOpacity)
                        border.color: Theme.borderBlue
                        border.width: 2
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Theme.spacingL
                            anchors.rightMargin: Theme.spacingL
                            spacing: Theme.spacingM
                            IconImage {
                                source: Artwork.icon("help")
                                sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
                                color: Theme.appBlue
                            }
                            Text {
                                id: aboutText
                                Layout.fillWidth: true
                                text: Texts.at(141, quizSelectorPhone.code)
                                color: Theme.appBlue
                                font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                                font.weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                        }
                        MouseArea { id: aboutTap; anchors.fill: parent; onClicked: logic.openAbout() }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: quizSelectorPhone.state === "landscape" ? 1.4 : -1
                    Layout.alignment: Qt.AlignTop
                    spacing: quizSelectorPhone.state === "landscape" ? Theme.spacingS : Theme.spacingM
                    ActivityButton {
                        objectName: "trainingButton"
                        Layout.fillWidth: true
                        baseHeight: quizSelectorPhone.state === "landscape" ? 84 : 112
                        iconName: "play"
                        caption: logic.trainingLabel
                        hint: Texts.at(156, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("Training")
                    }
                    ActivityButton {
                        objectName: "guidedQuizButton"
                        Layout.fillWidth: true
                        baseHeight: quizSelectorPhone.state === "landscape" ? 84 : 112
                        iconName: "touch_bar"
                        caption: Texts.at(11, quizSelectorPhone.code)
                        hint: Texts.at(89, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("GuidedQuiz")
                    }
                    ActivityButton {
                        objectName: "pictureQuizButton"
                        Layout.fillWidth: true
                        baseHeight: quizSelectorPhone.state === "landscape" ? 84 : 112
                        iconName: "loudspeaker"
                        caption: Texts.at(58, quizSelectorPhone.code)
                        hint: Texts.at(90, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("PQuiz")
                    }
                    ActivityButton {
                        objectName: "translationQuizButton"
                        Layout.fillWidth: true
                        baseHeight: quizSelectorPhone.state === "landscape" ? 84 : 112
                        iconName: "script"
                        caption: Texts.at(12, quizSelectorPhone.code)
                        hint: Texts.at(91, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("TRQuiz")
                    }
                }

                // Portrait: the about group under the activities.
                Rectangle {
                    objectName: "aboutGroupPortrait"
                    visible: quizSelectorPhone.state === "portrait"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(72, aboutTextPortrait.implicitHeight + 2 * Theme.spacingS)
                    Layout.topMargin: Theme.spacingS
                    radius: Theme.radiusMedium
                    color: aboutTap2.pressed ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.12) : Qt.rgba(1, 1, 1, Theme.panelOpacity)
                    border.color: Theme.borderBlue
                    border.width: 2
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.spacingL
                        anchors.rightMargin: Theme.spacingL
                        spacing: Theme.spacingM
                        IconImage {
                            source: Artwork.icon("help")
                            sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
                            color: Theme.appBlue
                        }
                        Text {
                            id: aboutTextPortrait
                            Layout.fillWidth: true
                            text: Texts.at(141, quizSelectorPhone.code)
                            color: Theme.appBlue
                            font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                        }
                    }
                    MouseArea { id: aboutTap2; anchors.fill: parent; onClicked: logic.openAbout() }
                }
                Item { Layout.fillHeight: true; visible: quizSelectorPhone.state === "portrait" }
            }
        }
    }
}
