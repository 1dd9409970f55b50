import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// The tablet's hub: the lesson list beside (landscape) or above (portrait)
// the course logo and the activity group; about, settings and exit in the
// action bar. Every tablet screen comes back to a fresh one.
ScreenView {
    id: startScreenTablet
    objectName: "startScreenTablet"

    property alias logic: logic
    property alias lessonSelector: lesSelectorX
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

    titleContent: [
        Text {
            objectName: "titleLabel"
            anchors.fill: parent
            anchors.leftMargin: Ui.tpx(Theme.spacingL)
            verticalAlignment: Text.AlignVCenter
            text: Texts.at(1, startScreenTablet.code)
            color: Theme.textPrimary
            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontTitle))
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    ]
    actionContent: [
        TabletBarButton {
            id: aboutUsButton
            objectName: "aboutUsButton"
            visible: !Settings.isIOS
            iconName: "help"
            text: Texts.at(141, startScreenTablet.code)
            onClicked: logic.openAbout()
        },
        TabletBarButton {
            id: settingsButton
            objectName: "settingsButton"
            visible: !Settings.isIOS
            iconName: "settings"
            text: Texts.at(115, startScreenTablet.code)
            onClicked: logic.openSettings()
        },
        TabletBarButton {
            id: exitButton
            objectName: "ExitButton"
            visible: !Settings.isIOS
            iconName: "cancel"
            text: Texts.at(136, startScreenTablet.code)
            onClicked: logic.exitApplication()
        },
        IOSActionButtonsTablet {
            objectName: "aboutUsButtonIOS"
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            Layout.alignment: Qt.AlignVCenter
            _label: Texts.at(141, startScreenTablet.code)
            onClicked: logic.openAbout()
        },
        IOSActionButtonsTablet {
            objectName: "settingsButtonIOS"
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            Layout.alignment: Qt.AlignVCenter
            _label: Texts.at(115, startScreenTablet.code)
            onClicked: logic.openSettings()
        }
    ]

    StartScreenTabletLogic {
        id: logic
        onIconFadeIn: iconFadeIn.restart()
    }

    onViewActivate: logic.activate()

    // An activity of the group: its icon beside the caption in portrait,
    // above it in landscape.
    component ActivityButton: Button {
        id: tile
        property string iconName
        property bool iconAbove: startScreenTablet.landscapeLayout
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: 1
        padding: Ui.tpx(Theme.spacingL)
        background: Rectangle {
            radius: Ui.tpx(Theme.radiusLarge)
            color: tile.down ? Theme.appBlueDark : Theme.appBlue
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.16) }
                    GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                }
            }
        }
        contentItem: GridLayout {
            columns: tile.iconAbove ? 1 : 2
            columnSpacing: Ui.tpx(Theme.spacingL)
            rowSpacing: Ui.tpx(Theme.spacingM)
            Rectangle {
                Layout.alignment: tile.iconAbove ? Qt.AlignHCenter | Qt.AlignBottom : Qt.AlignVCenter
                implicitWidth: Ui.tpx(88)
                implicitHeight: Ui.tpx(88)
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.18)
                IconImage {
                    anchors.centerIn: parent
                    width: Ui.tpx(56)
                    height: width
                    // The largest drawing, brought down to the tile's size.
                    source: Artwork.iconFor(tile.iconName, 320)
                    sourceSize: Qt.size(width, height)
                    color: Theme.textOnBlue
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.alignment: tile.iconAbove ? Qt.AlignTop : Qt.AlignVCenter
                text: tile.text
                color: Theme.textOnBlue
                font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
                font.weight: Font.DemiBold
                horizontalAlignment: tile.iconAbove ? Text.AlignHCenter : Text.AlignLeft
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }

    BackgroundTablet {
        id: complBG
        width: Ui.tpx(560)
        height: Ui.tpx(460)
    }

    Item {
        id: startCanvas
        objectName: "startCanvas"
        anchors.fill: parent
        anchors.margins: startScreenTablet.margin
        visible: logic.startCanvasVisible

        GridLayout {
            id: mainGroup
            anchors.fill: parent
            flow: startScreenTablet.landscapeLayout ? GridLayout.LeftToRight : GridLayout.TopToBottom
            columns: startScreenTablet.landscapeLayout ? 2 : 1
            rows: startScreenTablet.landscapeLayout ? 1 : 2
            columnSpacing: startScreenTablet.margin
            rowSpacing: startScreenTablet.margin

            // The lessons: a header over the panel that holds the list.
            ColumnLayout {
                id: lessonsGroup
                objectName: "lessonsGroup"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: startScreenTablet.landscapeLayout ? 56 : 1
                Layout.preferredHeight: 1
                spacing: 0

                HeaderTablet {
                    id: header
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    panelHeaderText: Texts.at(7, startScreenTablet.code)
                }
                PanelBackgroundTablet {
                    id: qPanel
                    anchors.horizontalCenter: undefined
                    objectName: "QPanel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    padding: Ui.tpx(Theme.spacingM)
                    Rectangle {
                        width: parent.width
                        height: qPanel.height - 2 * qPanel.padding
                        radius: Theme.radiusSmall
                        color: Theme.white
                        clip: true
                        LessonSelectorTablet {
                            id: lesSelectorX
                            objectName: "lesSelectorX"
                            natIso: startScreenTablet.code
                            onAllowQuiz: logic.allowQuiz()
                        }
                    }
                }
            }

            // The logo over the activity group, which stands at the bottom.
            ColumnLayout {
                id: activityColumn
                Layout.fillWidth: true
                Layout.fillHeight: !startScreenTablet.landscapeLayout ? false : true
                Layout.preferredWidth: startScreenTablet.landscapeLayout ? 44 : 1
                Layout.preferredHeight: startScreenTablet.landscapeLayout ? 1 : implicitHeight
                spacing: startScreenTablet.landscapeLayout ? 0 : startScreenTablet.margin
                // Landscape: the logo takes what the activity group leaves, up to its full size.
                readonly property real logoRoom: height - activityGroup.implicitHeight - 2 * Ui.tpx(Theme.spacingL)

                Item { Layout.fillHeight: true; visible: startScreenTablet.landscapeLayout }
                Image {
                    id: languageIcon
                    objectName: "languageIcon"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Ui.tpx(startScreenTablet.landscapeLayout ? 430 : 240)
                    Layout.preferredHeight: startScreenTablet.landscapeLayout
                                            ? Math.max(0, Math.min(Ui.tpx(360), activityColumn.logoRoom)) : Ui.tpx(200)
                    visible: !startScreenTablet.landscapeLayout || activityColumn.logoRoom >= Ui.tpx(100)
                    source: Artwork.picture("logo")
                    fillMode: Image.PreserveAspectFit
                    sourceSize.height: Ui.tpx(360)
                    smooth: true
                }
                Item { Layout.fillHeight: true; visible: startScreenTablet.landscapeLayout }

                ColumnLayout {
                    id: activityGroup
                    objectName: "activityGroup"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBottom
                    spacing: 0

                    HeaderTablet {
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        panelHeaderText: Texts.at(8, startScreenTablet.code)
                    }
                    PanelBackgroundTablet {
                        id: activityPanel
                        anchors.horizontalCenter: undefined
                        objectName: "activityPanel"
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        spacing: Ui.tpx(Theme.spacingM)

                        // The chosen lesson, or what to do first.
                        Text {
                            objectName: "chosenLessonLabel"
                            width: parent.width
                            text: logic.quizAllowed
                                  ? lesSelectorX.logic.model.count > 0
                                    && lesSelectorX.logic.selectedRow >= 0
                                    ? lesSelectorX.list_labelFunc(lesSelectorX.logic.selectedRow) : ""
                                  : (startScreenTablet.landscapeLayout ? (Ui.rightToLeft ? "→ " : "← ") : "↑ ") + Texts.at(7, startScreenTablet.code)
                            color: Theme.textOnPanel
                            font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
                            font.weight: Font.DemiBold
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                        }

                        GridLayout {
                            id: quizSelector
                            objectName: "QuizSelector"
                            width: parent.width
                            height: startScreenTablet.landscapeLayout
                                    ? Math.min(Ui.tpx(420), Math.max(Ui.tpx(280), activityColumn.height * 0.5))
                                    : Ui.tpx(300)
                            columns: 2
                            columnSpacing: Ui.tpx(Theme.spacingL)
                            rowSpacing: Ui.tpx(Theme.spacingL)
                            enabled: logic.activitiesEnabled
                            opacity: enabled ? 1 : 0.45
                            Behavior on opacity { NumberAnimation { duration: Theme.fadeShort } }

                            ActivityButton {
                                objectName: "trainingButton"
                                iconName: "play"
                                text: logic.trainingLabel
                                onClicked: logic.launchQuiz("Training")
                            }
                            ActivityButton {
                                objectName: "guidedQuizButton"
                                iconName: "touch_bar"
                                text: Texts.at(11, startScreenTablet.code)
                                onClicked: logic.launchQuiz("GuidedQuiz")
                            }
                            ActivityButton {
                                objectName: "pictureQuizButton"
                                iconName: "loudspeaker"
                                text: Texts.at(58, startScreenTablet.code)
                                onClicked: logic.launchQuiz("PQuiz")
                            }
                            ActivityButton {
                                objectName: "translationQuizButton"
                                iconName: "script"
                                text: Texts.at(12, startScreenTablet.code)
                                onClicked: logic.launchQuiz("TRQuiz")
                            }
                        }
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: iconFadeIn
        target: languageIcon
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.fadeActivity
    }
}
