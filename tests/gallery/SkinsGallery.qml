import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Controls.impl
import Quvera

// The skins and widgets as the screens place them, on a phone stage
// (480x800) or a tablet stage (wider than high): the Android look above,
// the iOS look below.
Rectangle {
    id: stage
    readonly property bool tablet: width > height
    readonly property int bodySize: tablet ? Theme.tabletFontBody : Theme.phoneFontBody
    color: Theme.white

    component FlatIconButton: ToolButton {
        property string iconName
        icon.source: Artwork.icon(iconName)
        icon.width: Theme.iconSize
        icon.height: Theme.iconSize
        icon.color: Theme.appBlue
        display: text.length > 0 ? AbstractButton.TextBesideIcon : AbstractButton.IconOnly
        font.pixelSize: Theme.tabletFontSmall
        font.weight: Font.DemiBold
        palette.buttonText: Theme.appBlue
        palette.windowText: Theme.appBlue
        implicitHeight: Theme.actionBarHeight - 5
        leftPadding: Theme.spacingM
        rightPadding: Theme.spacingM
        background: Rectangle {
            radius: Theme.radiusMedium
            color: Theme.appBlue
            opacity: parent.down ? 0.14 : 0
        }
    }
    component BarTitle: Text {
        color: Theme.textPrimary
        font.pixelSize: stage.tablet ? Theme.tabletFontTitle : Theme.phoneFontTitle - 4
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    BackgroundPhone { visible: !stage.tablet }
    BackgroundTablet { visible: stage.tablet }

    Column {
        width: parent.width

        // Android look: flat icon buttons on the white bar.
        ToolBar {
            width: parent.width
            height: Theme.actionBarHeight
            background: CustomActionBarSkin {}
            RowLayout {
                anchors.fill: parent
                anchors.bottomMargin: 5
                anchors.leftMargin: Theme.spacingXS
                anchors.rightMargin: Theme.spacingXS
                spacing: 0
                FlatIconButton {
                    iconName: "menu"
                    visible: !stage.tablet
                    background: CalloutButtonSkin {}
                }
                FlatIconButton { iconName: "back"; visible: stage.tablet }
                BarTitle {
                    text: stage.tablet ? "Lesson 3 · Food" : "Quvera"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spacingS
                }
                FlatIconButton { iconName: "loudspeaker" }
                FlatIconButton { iconName: "script" }
                FlatIconButton { iconName: "joker"; visible: stage.tablet }
                FlatIconButton { iconName: "forward" }
            }
        }

        // The action menu a callout button opens.
        Item {
            width: parent.width
            height: stage.tablet ? 0 : menu.height + Theme.spacingXL
            visible: !stage.tablet
            BoxyCalloutSkin {
                id: menu
                x: Theme.spacingS
                y: 5
                width: 300
                height: menuRows.height
                Column {
                    id: menuRows
                    width: parent.width
                    Repeater {
                        model: [["settings", "Settings"], ["help", "Help"], ["web", "Web site"]]
                        delegate: Row {
                            required property var modelData
                            height: 68
                            leftPadding: Theme.spacingL
                            spacing: Theme.spacingL
                            IconImage {
                                anchors.verticalCenter: parent.verticalCenter
                                source: Artwork.icon(modelData[0])
                                sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
                                color: Theme.appBlue
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData[1]
                                color: Theme.textPrimary
                                font.pixelSize: Theme.phoneFontBody
                            }
                        }
                    }
                }
            }
        }

        // iOS look: the tablet action-bar buttons.
        ToolBar {
            width: parent.width
            height: Theme.actionBarHeight
            background: CustomActionBarSkin {}
            RowLayout {
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: 5
                anchors.leftMargin: Theme.spacingM
                anchors.rightMargin: Theme.spacingM
                spacing: Theme.spacingS
                IOSActionButtonsTabletIcon { _label: stage.tablet ? "Back" : "" }
                BarTitle {
                    text: stage.tablet ? "Slideshow" : "Quiz"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                }
                IOSActionButtonsTablet { _label: "Joker"; enabled: false }
                IOSActionButtonsTablet { _label: "Pause"; visible: stage.tablet }
                IOSActionButtonsTablet { _label: "Play"; visible: false }
                IOSActionButtonsTablet { _label: "Next" }
            }
        }

        HeaderTablet {
            visible: stage.tablet
            panelHeaderText: "Settings"
        }

        Item {
            width: parent.width
            height: stage.tablet ? Theme.spacingXXL : 0
        }

        AppMainMenuLogo {
            visible: !stage.tablet
            anchors.horizontalCenter: parent.horizontalCenter
        }

        PanelBackgroundTablet {
            visible: stage.tablet
            width: 640
            Text {
                text: "Answer delay"
                color: Theme.textOnPanel
                font.pixelSize: stage.bodySize
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                text: "Time before the next question is asked after a correct answer."
                color: Theme.textOnPanel
                wrapMode: Text.WordWrap
                font.pixelSize: stage.tablet ? Theme.tabletFontSmall : Theme.phoneFontSmall
            }
            Row {
                spacing: Theme.spacingS
                Repeater {
                    model: [["correct", Theme.correct], ["wrong", Theme.wrong], ["play", Theme.white],
                        ["pause", Theme.white], ["refresh", Theme.white], ["touch_bar", Theme.white]]
                    delegate: Rectangle {
                        required property var modelData
                        width: 64
                        height: 64
                        radius: 32
                        color: Qt.rgba(1, 1, 1, 0.18)
                        IconImage {
                            anchors.centerIn: parent
                            source: Artwork.icon(modelData[0])
                            sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
                            color: modelData[1]
                        }
                    }
                }
            }
            Row {
                spacing: Theme.spacingM
                IOSActionButtonsTablet { _label: "Repeat"; down: true }
                IOSActionButtonsTablet { _label: "Send" ; icon.source: Artwork.icon("send") }
                IOSActionButtonsTablet { _label: "Cancel" }
            }
        }

        // Phone: the quiz controls as round flat buttons.
        Flow {
            visible: !stage.tablet
            x: Theme.spacingXL
            width: parent.width - 2 * Theme.spacingXL
            spacing: Theme.spacingM
            Repeater {
                model: [["correct", Theme.correct], ["wrong", Theme.wrong], ["play", Theme.appBlue],
                    ["pause", Theme.appBlue], ["refresh", Theme.appBlue]]
                delegate: Rectangle {
                    required property var modelData
                    width: 76
                    height: 76
                    radius: 38
                    color: Theme.white
                    border.color: Theme.borderBlue
                    border.width: 2
                    IconImage {
                        anchors.centerIn: parent
                        source: Artwork.icon(modelData[0])
                        sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
                        color: modelData[1]
                    }
                }
            }
        }
    }
}
