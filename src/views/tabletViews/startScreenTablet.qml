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
    // The activity tiles: a small tablet's are tighter, so that the logo keeps its room.
    readonly property real tilePadding: Ui.tpx(Settings.isSmallTablet ? Theme.spacingM : Theme.spacingL)
    readonly property real tileGap: Ui.tpx(Settings.isSmallTablet ? Theme.spacingS : Theme.spacingM)
    readonly property real tileBadge: Ui.tpx(Settings.isSmallTablet ? 64 : 88)
    // The two groups' widths, from the screen's alone: the tiles' heights follow
    // their captions' lines, so no width may wait for a height.
    readonly property real canvasWidth: startCanvas.width
    readonly property real activityWidth: landscapeLayout
        ? Math.round((canvasWidth - margin) * (Settings.isSmallTablet ? 0.5 : 0.44)) : canvasWidth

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
            // The bar's height is fixed: a second line first, then smaller.
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
        }
    ]
    // The captions of the bar's buttons give way (icons alone) where they
    // would leave the title less than 360 of the bar.
    FontMetrics {
        id: barMetrics
        font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
        font.weight: Font.DemiBold
    }
    readonly property bool compactBar: {
        let need = Ui.tpx(360)
        for (const t of [Texts.at(141, code), Texts.at(115, code), Texts.at(136, code)])
            need += barMetrics.advanceWidth(t) + Ui.tpx(Theme.smallIconSize + 2 * Theme.spacingM + Theme.spacingL + Theme.spacingS)
        return Ui.stageWidth < need
    }

    actionContent: [
        TabletBarButton {
            id: aboutUsButton
            objectName: "aboutUsButton"
            visible: !Settings.isIOS
            compact: startScreenTablet.compactBar
            iconName: "help"
            text: Texts.at(141, startScreenTablet.code)
            onClicked: logic.openAbout()
        },
        TabletBarButton {
            id: settingsButton
            objectName: "settingsButton"
            visible: !Settings.isIOS
            compact: startScreenTablet.compactBar
            iconName: "settings"
            text: Texts.at(115, startScreenTablet.code)
            onClicked: logic.openSettings()
        },
        TabletBarButton {
            id: exitButton
            objectName: "ExitButton"
            visible: !Settings.isIOS
            compact: startScreenTablet.compactBar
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
        lessonShown: lesSelectorX.logic.selectedRow >= 0
        onIconFadeIn: iconFadeIn.restart()
    }

    onViewActivate: logic.activate()

    // An activity of the group: its icon beside the caption in portrait,
    // above it in landscape. The four tiles are equally high and, icon above,
    // keep the room of the tallest caption under their icons, so that a
    // caption that wraps moves no icon out of line.
    component ActivityButton: Button {
        id: tile
        property string iconName
        readonly property bool iconAbove: startScreenTablet.landscapeLayout
        readonly property real captionHeight: caption.implicitHeight
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: 1
        // Never shorter than the tallest tile's icon and caption.
        Layout.minimumHeight: quizSelector.tileHeight
        padding: startScreenTablet.tilePadding
        implicitHeight: topPadding + bottomPadding + (iconAbove
                        ? badge.height + startScreenTablet.tileGap + quizSelector.captionRoom
                        : Math.max(badge.height, quizSelector.captionRoom))
        background: Rectangle {
            radius: Ui.tpx(Theme.radiusLarge)
            color: tile.down ? Theme.tileBlueDown : Theme.tileBlue
            border.color: Qt.rgba(1, 1, 1, 0.55)
            border.width: 2
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.16) }
                    GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                }
            }
        }
        contentItem: Item {
            id: face
            // Icon and caption (at its tallest sibling's height) stand together in the middle.
            readonly property real blockHeight: tile.iconAbove
                ? badge.height + startScreenTablet.tileGap + quizSelector.captionRoom
                : Math.max(badge.height, quizSelector.captionRoom)
            Rectangle {
                id: badge
                objectName: "tileIcon"
                x: tile.iconAbove ? (face.width - width) / 2 : tile.mirrored ? face.width - width : 0
                y: tile.iconAbove ? (face.height - face.blockHeight) / 2 : (face.height - height) / 2
                width: startScreenTablet.tileBadge
                height: width
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.18)
                IconImage {
                    anchors.centerIn: parent
                    width: Math.round(parent.width * 0.64)
                    height: width
                    // The largest drawing, brought down to the tile's size.
                    source: Artwork.iconFor(tile.iconName, 320)
                    sourceSize: Qt.size(width, height)
                    color: Theme.textOnBlue
                }
            }
            Text {
                id: caption
                objectName: "tileCaption"
                x: tile.iconAbove || tile.mirrored ? 0 : badge.width + startScreenTablet.tileGap
                y: tile.iconAbove ? badge.y + badge.height + startScreenTablet.tileGap : (face.height - height) / 2
                // The width the grid gives the tile, worked out from the grid's own
                // width: the tiles' heights follow their captions, so the captions
                // must not wait for the grid's layout.
                width: quizSelector.tileWidth - tile.leftPadding - tile.rightPadding
                       - (tile.iconAbove ? 0 : badge.width + startScreenTablet.tileGap)
                text: tile.text
                color: Theme.textOnBlue
                font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
                font.weight: Font.DemiBold
                horizontalAlignment: tile.iconAbove ? Text.AlignHCenter : Text.AlignLeft
                wrapMode: Text.Wrap
            }
        }
    }

    Rectangle {
        objectName: "screenBackground"
        anchors.fill: parent
        color: Theme.screenBackground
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

        // A screen too short for both groups at their least heights scrolls.
        Flickable {
            id: canvasFlick
            objectName: "startCanvasFlick"
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, mainGroup.implicitHeight)
            interactive: contentHeight > height + 0.5
            clip: interactive
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollSignTablet { }

            GridLayout {
                id: mainGroup
                width: canvasFlick.width
                height: canvasFlick.contentHeight
                flow: startScreenTablet.landscapeLayout ? GridLayout.LeftToRight : GridLayout.TopToBottom
                columns: startScreenTablet.landscapeLayout ? 2 : 1
                rows: startScreenTablet.landscapeLayout ? 1 : 2
                columnSpacing: startScreenTablet.margin
                rowSpacing: startScreenTablet.margin

                // The lessons: a header over the panel that holds the list.
                ColumnLayout {
                    id: lessonsGroup
                    objectName: "lessonsGroup"
                    Layout.fillHeight: true
                    // A small tablet gives the activities half, so their captions fit.
                    Layout.preferredWidth: startScreenTablet.landscapeLayout
                                           ? startScreenTablet.canvasWidth - startScreenTablet.margin - startScreenTablet.activityWidth
                                           : startScreenTablet.canvasWidth
                    Layout.preferredHeight: 1
                    // Portrait: room for a few lessons whatever the activities take.
                    Layout.minimumHeight: startScreenTablet.landscapeLayout ? 0 : header.implicitHeight + Ui.tpx(260)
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
                    Layout.fillHeight: !startScreenTablet.landscapeLayout ? false : true
                    Layout.preferredWidth: startScreenTablet.activityWidth
                    Layout.preferredHeight: startScreenTablet.landscapeLayout ? 1 : implicitHeight
                // Never shorter than the activity group (the logo gives way first).
                Layout.minimumHeight: activityGroup.implicitHeight
                    spacing: startScreenTablet.landscapeLayout ? 0 : startScreenTablet.margin
                    // Landscape: the logo takes what the activity group leaves, up to its full size.
                    // Taken from the screen's height, not the column's own, which the logo sets.
                    readonly property real logoRoom: canvasFlick.height - activityGroup.implicitHeight - 2 * Ui.tpx(Theme.spacingL)

                    Item { Layout.fillHeight: true; visible: startScreenTablet.landscapeLayout }
                    Image {
                        id: languageIcon
                        objectName: "languageIcon"
                        // Unseen until its fade at the activation, so it is drawn once, not with the
                        // screen's own fade and then again from nothing.
                        opacity: 0
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Ui.tpx(startScreenTablet.landscapeLayout ? 430 : 240)
                        Layout.preferredHeight: startScreenTablet.landscapeLayout
                                                ? Math.max(0, Math.min(Ui.tpx(360), activityColumn.logoRoom))
                                                : Ui.tpx(Settings.isSmallTablet ? 150 : 200)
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
                                wrapMode: Text.Wrap
                            }

                            GridLayout {
                                id: quizSelector
                                objectName: "QuizSelector"
                                width: parent.width
                                height: Math.max(implicitHeight, startScreenTablet.landscapeLayout
                                        ? Math.min(Ui.tpx(420), Math.max(Ui.tpx(280), activityColumn.height * 0.5))
                                        : Ui.tpx(300))
                                columns: 2
                                columnSpacing: Ui.tpx(Theme.spacingL)
                                rowSpacing: Ui.tpx(Theme.spacingL)
                                readonly property real tileWidth: (startScreenTablet.activityWidth - 2 * activityPanel.padding - columnSpacing) / 2
                                // The tallest caption and, from it, every tile's least height.
                                readonly property real captionRoom: Math.max(trainingButton.captionHeight, guidedQuizButton.captionHeight,
                                                                             pictureQuizButton.captionHeight, translationQuizButton.captionHeight)
                                readonly property real tileHeight: Math.max(trainingButton.implicitHeight, guidedQuizButton.implicitHeight,
                                                                            pictureQuizButton.implicitHeight, translationQuizButton.implicitHeight)
                                enabled: logic.activitiesEnabled
                                opacity: enabled ? 1 : 0.45
                                Behavior on opacity { NumberAnimation { duration: Theme.fadeShort } }

                                ActivityButton {
                                    id: trainingButton
                                    objectName: "trainingButton"
                                    iconName: "play"
                                    text: logic.trainingLabel
                                    onClicked: logic.launchQuiz("Training")
                                }
                                ActivityButton {
                                    id: guidedQuizButton
                                    objectName: "guidedQuizButton"
                                    iconName: "touch_bar"
                                    text: Texts.at(11, startScreenTablet.code)
                                    onClicked: logic.launchQuiz("GuidedQuiz")
                                }
                                ActivityButton {
                                    id: pictureQuizButton
                                    objectName: "pictureQuizButton"
                                    iconName: "loudspeaker"
                                    text: Texts.at(58, startScreenTablet.code)
                                    onClicked: logic.launchQuiz("PQuiz")
                                }
                                ActivityButton {
                                    id: translationQuizButton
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
