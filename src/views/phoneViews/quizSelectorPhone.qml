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
            icon.source: Artwork.icon("back32", Ui.rightToLeft)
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
        readonly property bool compact: quizSelectorPhone.state === "landscape"
        // The least height of a tile; a caption or hint that wraps makes it taller.
        property real baseHeight: compact ? 96 : 112
        implicitHeight: Math.max(baseHeight, implicitContentHeight + topPadding + bottomPadding)
        Layout.fillWidth: true
        Layout.preferredWidth: tiles.tileWidth
        // Landscape: the tiles share the height, rows alike where there is room
        // and never below what their own text needs.
        Layout.fillHeight: compact
        Layout.preferredHeight: compact ? tiles.tallest : implicitHeight
        Layout.minimumHeight: implicitHeight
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
                readonly property int side: tile.compact ? 56 : 68
                Layout.preferredWidth: side
                Layout.preferredHeight: side
                radius: side / 2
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
                    horizontalAlignment: Text.AlignLeft
                    text: tile.caption
                    color: Theme.textOnBlue
                    font.pixelSize: Ui.fontPx((tile.compact ? Theme.phoneFontCompact : Theme.phoneFontBody) * Settings.fontSizeMultiplier)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    visible: text.length > 0
                    text: tile.hint
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * 0.8 * Settings.fontSizeMultiplier)
                    wrapMode: Text.Wrap
                }
            }
            // Portrait rows lead on; the landscape tiles need the width for their text.
            IconImage {
                visible: !tile.compact
                Layout.alignment: Qt.AlignVCenter
                source: Artwork.icon("forward", Ui.rightToLeft)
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

    component AboutGroup: Rectangle {
        id: about
        implicitWidth: aboutRow.implicitWidth + 2 * Theme.spacingL
        implicitHeight: Math.max(72, aboutLabel.implicitHeight + 2 * Theme.spacingS)
        radius: Theme.radiusMedium
        // Opaque, so that nothing behind it shows through.
        color: aboutTap.pressed ? Theme.panelDown : Theme.panelOnBlue
        border.color: Theme.borderBlue
        border.width: 2
        RowLayout {
            id: aboutRow
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingL
            spacing: Theme.spacingM
            IconImage {
                source: Artwork.icon("help", Ui.rightToLeft)
                sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
                color: Theme.appBlue
            }
            Text {
                id: aboutLabel
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: Texts.at(141, quizSelectorPhone.code)
                color: Theme.appBlue
                font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * Settings.fontSizeMultiplier)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
        MouseArea { id: aboutTap; anchors.fill: parent; onClicked: logic.openAbout() }
    }

    SwipeArea {
        anchors.fill: parent
        onSwiped: (offsetX, offsetY) => logic.swiped(offsetX)

        // Portrait: the lesson over a column of the four activities and the way
        // to the about screen. Landscape: the lesson and the about button in one
        // line over the activities two by two, sharing the height. Tiles grown
        // with their text (the iOS font factor, long languages) may be taller
        // than the screen: the page then scrolls, and its indicator says so.
        Flickable {
            id: page
            objectName: "mainMenuPage"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, layout.implicitHeight + 2 * Theme.spacingL)
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            readonly property bool scrolls: contentHeight > height + 1
            ScrollIndicator.vertical: ScrollIndicator {
                objectName: "mainMenuScrollIndicator"
                // Shown for as long as there is more than the screen holds.
                active: page.scrolls
                visible: page.scrolls
                padding: Theme.spacingXS
                contentItem: Rectangle {
                    implicitWidth: Theme.spacingS
                    implicitHeight: Theme.spacingS
                    radius: width / 2
                    color: Theme.textOnBlue
                    opacity: 0.75
                }
            }

            ColumnLayout {
                id: layout
                readonly property bool landscape: quizSelectorPhone.state === "landscape"
                x: Theme.spacingL
                y: Theme.spacingL
                width: page.width - 2 * Theme.spacingL
                height: page.contentHeight - 2 * Theme.spacingL
                spacing: Theme.spacingM

                // The lesson, and in landscape the way to the about screen beside it.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingL
                    GridLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        columns: layout.landscape ? 2 : 1
                        columnSpacing: Theme.spacingM
                        rowSpacing: Theme.spacingXS
                        Text {
                            objectName: "lessonNumberLabel"
                            Layout.alignment: layout.landscape ? Qt.AlignBaseline : Qt.AlignLeft
                            horizontalAlignment: Text.AlignLeft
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
                            Layout.alignment: layout.landscape ? Qt.AlignBaseline : Qt.AlignLeft
                            horizontalAlignment: Text.AlignLeft
                            text: logic.lessonName
                            color: Theme.textOnBlue
                            // Smaller in landscape, where height is short.
                            font.pixelSize: Ui.fontPx((layout.landscape ? Theme.phoneFontBody : Theme.phoneFontTitle) * Settings.fontSizeMultiplier)
                            font.weight: Font.DemiBold
                            wrapMode: Text.WordWrap
                        }
                    }
                    AboutGroup {
                        objectName: "aboutGroup"
                        visible: layout.landscape
                        Layout.alignment: Qt.AlignVCenter
                        Layout.maximumWidth: layout.width * 0.45
                    }
                }

                GridLayout {
                    id: tiles
                    objectName: "activityTiles"
                    Layout.fillWidth: true
                    Layout.fillHeight: layout.landscape
                    columns: layout.landscape ? 2 : 1
                    columnSpacing: Theme.spacingM
                    rowSpacing: layout.landscape ? Theme.spacingM : Theme.spacingM
                    // Both columns equally wide in landscape.
                    readonly property real tileWidth: layout.landscape ? (width - columnSpacing) / 2 : width
                    readonly property real tallest: Math.max(trainingTile.implicitHeight, guidedTile.implicitHeight,
                                                             pictureTile.implicitHeight, translationTile.implicitHeight)

                    ActivityButton {
                        id: trainingTile
                        objectName: "trainingButton"
                        iconName: "play"
                        caption: logic.trainingLabel
                        hint: Texts.at(156, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("Training")
                    }
                    ActivityButton {
                        id: guidedTile
                        objectName: "guidedQuizButton"
                        iconName: "touch_bar"
                        caption: Texts.at(11, quizSelectorPhone.code)
                        hint: Texts.at(89, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("GuidedQuiz")
                    }
                    ActivityButton {
                        id: pictureTile
                        objectName: "pictureQuizButton"
                        iconName: "loudspeaker"
                        caption: Texts.at(58, quizSelectorPhone.code)
                        hint: Texts.at(90, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("PQuiz")
                    }
                    ActivityButton {
                        id: translationTile
                        objectName: "translationQuizButton"
                        iconName: "script"
                        caption: Texts.at(12, quizSelectorPhone.code)
                        hint: Texts.at(91, quizSelectorPhone.code)
                        onClicked: logic.launchQuiz("TRQuiz")
                    }
                }

                // Portrait: the about group under the activities.
                AboutGroup {
                    objectName: "aboutGroupPortrait"
                    visible: !layout.landscape
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spacingS
                }
                Item { Layout.fillHeight: true; visible: !layout.landscape }
            }
        }

    }
}
