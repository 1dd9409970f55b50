import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import QtQuick.Templates as T
import Quvera

// The phone preferences. Each control stores its value at once; the screen
// pops back to the one that opened it.
ScreenView {
    id: view
    objectName: "settingsPhone"

    property alias logic: logic
    property alias homeButton: homeButton
    property alias homeButton2: homeButton2
    property alias delayB: delayB
    property alias orientB: orientB
    property alias disabL: disabL
    property alias audioSpeed: audioSpeed
    property alias expSettings: expSettings
    property alias nativelanguageselectorphone1: nativelanguageselectorphone1
    // The callout open now, if any (made anew per tap).
    property QtObject openCallout: null

    readonly property string nat: Settings.nativeISO
    function t(row) { return logic.label(row, nat) }
    // A caption of the layout's own.
    function c(name) { return Texts.caption(name, nat) }

    actionBarVisible: true
    title: t(115)
    keyHandler: function(key) { return logic.keyDown(key) }

    SettingsScreenLogic { id: logic }

    function backMainMenu() { Navigator.popView(view) }
    function delayB_clicked() {
        openCallout = delayComponent.createObject(delayB, { logic: logic })
        openCallout.open()
    }
    function orientB_clicked() {
        openCallout = orientComponent.createObject(orientB, { logic: logic })
        openCallout.open()
    }

    Component { id: delayComponent; DelayCallout {} }
    Component { id: orientComponent; OrientationCallout {} }

    titleContent: BarTitle {
        objectName: "screenTitle"
        text: view.title
    }

    navigationContent: [
        ToolButton {
            id: homeButton
            objectName: "homeButton"
            visible: !Settings.isIOS
            Layout.preferredHeight: Theme.actionBarHeight - 5
            Layout.preferredWidth: Theme.actionBarHeight
            enabled: logic.backEnabled
            icon.source: Artwork.icon("back", Ui.rightToLeft)
            icon.width: Theme.iconSize
            icon.height: Theme.iconSize
            icon.color: Theme.appBlue
            display: AbstractButton.IconOnly
            opacity: enabled ? 1 : 0.4
            background: Rectangle {
                radius: Theme.radiusMedium
                color: Theme.appBlue
                opacity: homeButton.down ? 0.14 : 0
            }
            onClicked: view.backMainMenu()
        },
        IOSActionButtonsTabletIcon {
            id: homeButton2
            objectName: "homeButton2"
            visible: Settings.isIOS
            enabled: logic.backEnabled
            _label: view.t(161)
            onClicked: view.backMainMenu()
        }
    ]

    Rectangle {
        anchors.fill: parent
        color: Theme.appBlue
    }

    component Card: Rectangle {
        default property alias rows: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * Theme.spacingS
        radius: Theme.radiusLarge
        color: Theme.white
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: Theme.spacingS
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingL
            spacing: 0
        }
    }
    component RowText: Text {
        Layout.fillWidth: true
        // Set, so that a right-to-left stage starts every row at the right, English rows too.
        horizontalAlignment: Text.AlignLeft
        color: Theme.textPrimary
        font.pixelSize: Theme.phoneFontSmall + 2
        wrapMode: Text.WordWrap
    }
    component SectionTitle: Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        Layout.topMargin: Theme.spacingS
        Layout.leftMargin: Theme.spacingS
        color: Theme.textOnBlue
        font.pixelSize: Theme.phoneFontSmall
        font.weight: Font.DemiBold
        // A title too long for one line takes a second one rather than being cut.
        wrapMode: Text.WordWrap
    }
    // A check box or radio button that shows the stored value; a tap only
    // asks the controller, which toggles and stores it.
    component BoundCheck: CheckBox {
        id: check
        Layout.fillWidth: true
        // A caption too long for one line wraps and the row grows.
        Layout.preferredHeight: Math.max(Theme.buttonHeight + Theme.spacingS, implicitHeight)
        checkable: false
        font.pixelSize: Theme.phoneFontSmall + 2
        palette.windowText: Theme.textPrimary
        palette.text: Theme.textPrimary
        palette.base: Theme.white
        palette.mid: Theme.borderBlue
        indicator.implicitWidth: 36
        indicator.implicitHeight: 36
        spacing: Theme.spacingM
        contentItem: WrappedCaption { button: check }
    }
    component BoundRadio: RadioButton {
        id: radio
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(Theme.buttonHeight + Theme.spacingS, implicitHeight)
        checkable: false
        autoExclusive: false
        font.pixelSize: Theme.phoneFontSmall + 2
        palette.windowText: Theme.textPrimary
        palette.text: Theme.appBlue
        palette.base: Theme.white
        palette.mid: Theme.borderBlue
        indicator.implicitWidth: 36
        indicator.implicitHeight: 36
        spacing: Theme.spacingM
        contentItem: WrappedCaption { button: radio }
    }
    // The caption of a radio button or check box, wrapped beside its indicator.
    component WrappedCaption: Text {
        required property T.AbstractButton button
        leftPadding: button.indicator && !button.mirrored ? button.indicator.width + button.spacing : 0
        rightPadding: button.indicator && button.mirrored ? button.indicator.width + button.spacing : 0
        text: button.text
        font: button.font
        color: Theme.textPrimary
        // Set, so that a mirrored row starts it at the reading side.
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }
    // A caption and its value button side by side; where the caption would
    // not fit beside the button, the caption goes above a full-width button.
    // Placed by hand: a layout that changes its columns with its width does
    // not hand its new height on reliably.
    component ValueRow: Item {
        id: valueRow
        property alias caption: rowCaption.text
        // The value control; it fills the place given here, as wide as its value needs.
        default property alias control: slot.data
        property real controlWidth: Math.max(200, slot.children.length > 0 ? slot.children[0].implicitWidth : 0)
        readonly property bool stacked: rowCaption.implicitWidth + Theme.spacingM + controlWidth > width
        Layout.fillWidth: true
        implicitHeight: stacked
            ? rowCaption.height + slot.height + 3 * Theme.spacingS
            : Theme.buttonHeight + 2 * Theme.spacingS
        // Anchored, so that a right-to-left stage puts the button at the left.
        RowText {
            id: rowCaption
            anchors.left: parent.left
            width: valueRow.stacked ? valueRow.width : valueRow.width - valueRow.controlWidth - Theme.spacingM
            y: valueRow.stacked ? Theme.spacingS : (valueRow.height - height) / 2
        }
        Item {
            id: slot
            anchors.right: parent.right
            y: valueRow.stacked ? rowCaption.y + rowCaption.height + Theme.spacingS : (valueRow.height - height) / 2
            width: valueRow.stacked ? valueRow.width : valueRow.controlWidth
            height: Theme.buttonHeight
        }
    }

    Flickable {
        id: flick
        objectName: "settingsFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.spacingL
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            y: Theme.spacingL
            width: Math.min(flick.width - 2 * Theme.spacingL, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingS

            SectionTitle { text: view.t(110) }
            Card {
                BoundCheck {
                    id: phonetics
                    objectName: "phonetics"
                    visible: Settings.havePhonetics
                    text: view.t(133)
                    checked: logic.phoneticChecked
                    onClicked: logic.togglePhonetics()
                }
                BoundCheck {
                    id: disabL
                    objectName: "disabL"
                    text: view.t(160)
                    checked: logic.largeFontsChecked
                    onClicked: logic.toggleLargeFonts()
                }
            }

            SectionTitle { text: view.t(111) }
            Card {
                ColumnLayout {
                    id: audioSpeed
                    objectName: "audioSpeed"
                    Layout.fillWidth: true
                    spacing: 0
                    BoundRadio {
                        objectName: "normalSpeed"
                        text: view.t(105)
                        checked: !logic.slowAudio
                        onClicked: logic.setAudioSpeed()
                    }
                    BoundRadio {
                        objectName: "slowSpeed"
                        text: view.t(106)
                        checked: logic.slowAudio
                        onClicked: logic.setAudioSpeed()
                    }
                }
            }

            SectionTitle { text: view.t(137) }
            Card {
                ValueRow {
                    caption: view.t(170)
                    ChoiceButton {
                        id: delayB
                        objectName: "delayB"
                        anchors.fill: parent
                        text: logic.delayCaption
                        onClicked: view.delayB_clicked()
                    }
                }
            }

            SectionTitle { text: view.t(5) }
            Card {
                ValueRow {
                    caption: view.t(127)
                    NativeLanguageSelectorPhone {
                        id: nativelanguageselectorphone1
                        anchors.fill: parent
                        onLoadingNewNative: logic.loadingNewNative()
                        onLoadingNewNativeCompleted: logic.loadingNewNativeCompleted()
                    }
                }
            }

            Button {
                id: expButton
                objectName: "expSettingsButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spacingS
                visible: !logic.expSettingsVisible
                flat: true
                text: view.c("moreSettings")
                font.pixelSize: Theme.phoneFontSmall
                palette.buttonText: Theme.textOnBlue
                contentItem: Text {
                    text: expButton.text + "  ▾"
                    font: expButton.font
                    color: Theme.textOnBlue
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    radius: Theme.radiusMedium
                    color: Theme.white
                    opacity: expButton.down ? 0.25 : 0.12
                }
                onClicked: logic.showExpSettings()
            }

            ColumnLayout {
                id: expSettings
                objectName: "expSettings"
                Layout.fillWidth: true
                visible: logic.expSettingsVisible
                spacing: Theme.spacingS

                SectionTitle { text: view.c("nextStartInterface") }
                Card {
                    ValueRow {
                        caption: view.c("layout")
                        ChoiceButton {
                            id: orientB
                            objectName: "orientB"
                            anchors.fill: parent
                            text: logic.orientationCaption
                            onClicked: view.orientB_clicked()
                        }
                    }
                }
                SectionTitle { text: view.c("thisDevice") }
                Card {
                    DeviceSpecs {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacingS
                        Layout.bottomMargin: Theme.spacingS
                    }
                }
            }

            Text {
                objectName: "versionNumber"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spacingM
                text: view.c("version") + " " + logic.versionNumber
                color: Theme.textOnBlue
                opacity: 0.8
                font.pixelSize: Theme.phoneFontSmall - 4
            }
        }
    }
}
