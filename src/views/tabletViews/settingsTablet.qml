import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import QtQuick.Templates as T
import Quvera

// The tablet preferences: the learning side (guided-quiz style, script,
// audio speed) beside or above the quizzes, language and device facts. Each
// control stores its value at once; the home buttons lead to a fresh start
// screen and are the only way out.
ScreenView {
    id: view
    objectName: "settingsTablet"

    property alias logic: logic
    property alias homeButton: homeButton
    property alias homeButton2: homeButton2
    property alias preferredQuizSelectorGroup: preferredQuizSelectorGroup
    property alias audioSpeed: audioSpeed
    property alias delayB: delayB
    property alias orientB: orientB
    property alias nativelanguageselectorphone1: nativelanguageselectorphone1
    property alias leftG: leftG
    property alias rightG: rightG
    // The callout open now, if any (made anew per tap).
    property QtObject openCallout: null

    readonly property string nat: Settings.nativeISO
    readonly property bool landscapeLayout: state === "landscape"
    readonly property real margin: Ui.tpx(Theme.spacingXXL)
    readonly property real rowHeight: Ui.tpx(Theme.buttonHeight + Theme.spacingS)
    readonly property int bodyPx: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * 0.9)
    readonly property int smallPx: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
    function t(row) { return logic.label(row, nat) }
    // A caption of the layout's own.
    function c(name) { return Texts.caption(name, nat) }

    actionBarVisible: true
    title: t(115)
    keyHandler: function(key) { return logic.keyDown(key) }

    state: Ui.landscape ? "landscape" : "portrait"
    states: [
        State { name: "portrait" },
        State { name: "landscape" }
    ]

    SettingsScreenLogic {
        id: logic
        backKeyTaken: true
    }

    function backMainMenu() {
        if (logic.backEnabled)
            Navigator.pushView(view, "startScreenTablet")
    }
    function toggleQuizStyle(style) { logic.toggleQuizStyle(style) }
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

    navigationContent: [
        IOSActionButtonsTabletIcon {
            id: homeButton
            objectName: "homeButton"
            visible: Settings.isIOS
            enabled: logic.backEnabled
            Layout.preferredWidth: visible ? implicitWidth : 0
            Layout.alignment: Qt.AlignVCenter
            _label: Texts.at(15, view.nat)
            onClicked: view.backMainMenu()
        },
        TabletBarButton {
            id: homeButton2
            objectName: "homeButton2"
            visible: !Settings.isIOS
            enabled: logic.backEnabled
            opacity: enabled ? 1 : 0.4
            iconName: "back"
            text: Texts.at(15, view.nat)
            onClicked: view.backMainMenu()
        }
    ]

    // A group of controls: its header strip over a panel holding a white card.
    component Section: ColumnLayout {
        id: section
        property string header
        default property alias rows: card.data
        Layout.fillWidth: true
        spacing: 0
        HeaderTablet {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            panelHeaderText: section.header
        }
        PanelBackgroundTablet {
            anchors.horizontalCenter: undefined
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            padding: Ui.tpx(Theme.spacingL)
            Rectangle {
                width: parent.width
                height: card.implicitHeight + 2 * Ui.tpx(Theme.spacingS)
                radius: Theme.radiusMedium
                color: Theme.white
                ColumnLayout {
                    id: card
                    anchors.fill: parent
                    anchors.topMargin: Ui.tpx(Theme.spacingS)
                    anchors.bottomMargin: Ui.tpx(Theme.spacingS)
                    anchors.leftMargin: Ui.tpx(Theme.spacingL)
                    anchors.rightMargin: Ui.tpx(Theme.spacingL)
                    spacing: 0
                }
            }
        }
    }
    component HintText: Text {
        Layout.fillWidth: true
        Layout.topMargin: Ui.tpx(Theme.spacingS)
        Layout.bottomMargin: Ui.tpx(Theme.spacingXS)
        color: Theme.textSecondary
        font.pixelSize: view.smallPx
        wrapMode: Text.WordWrap
    }
    // A check box or radio button that shows the stored value; a tap only
    // asks the controller, which sets and stores it.
    component BoundRadio: RadioButton {
        id: radio
        Layout.fillWidth: true
        // A caption too long for one line wraps and the row grows.
        Layout.preferredHeight: Math.max(view.rowHeight, implicitHeight)
        checkable: false
        autoExclusive: false
        font.pixelSize: view.bodyPx
        palette.windowText: Theme.textPrimary
        palette.text: Theme.appBlue
        palette.base: Theme.white
        palette.mid: Theme.borderBlue
        indicator.implicitWidth: Ui.tpx(36)
        indicator.implicitHeight: Ui.tpx(36)
        spacing: Ui.tpx(Theme.spacingM)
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
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }
    component BoundCheck: CheckBox {
        id: check
        Layout.fillWidth: true
        // A caption too long for one line wraps and the row grows.
        Layout.preferredHeight: Math.max(view.rowHeight, implicitHeight)
        checkable: false
        font.pixelSize: view.bodyPx
        palette.windowText: Theme.textPrimary
        palette.text: Theme.textPrimary
        palette.base: Theme.white
        palette.mid: Theme.borderBlue
        indicator.implicitWidth: Ui.tpx(36)
        indicator.implicitHeight: Ui.tpx(36)
        spacing: Ui.tpx(Theme.spacingM)
        // The box's frame keeps at least one window pixel at any stage scale,
        // or a scaled-down stage loses parts of it.
        Component.onCompleted: {
            indicator.border.width = Qt.binding(() => Math.max(Ui.tpx(2), 1 / AppShell.viewScale))
            indicator.border.color = Qt.binding(() => check.checked ? Theme.appBlue : Theme.borderBlue)
        }
        contentItem: WrappedCaption { button: check }
    }
    // A caption and its value button side by side; where the caption would
    // not fit beside the button, the caption goes above a full-width button.
    component ValueRow: Item {
        id: valueRow
        property alias caption: rowCaption.text
        default property alias control: slot.data
        // As wide as the value needs, so that no value is cut.
        readonly property real controlWidth: Math.max(Ui.tpx(240), slot.children.length > 0 ? slot.children[0].implicitWidth : 0)
        readonly property bool stacked: rowCaption.implicitWidth + Ui.tpx(Theme.spacingM) + controlWidth > width
        Layout.fillWidth: true
        implicitHeight: stacked ? rowCaption.height + slot.height + 3 * Ui.tpx(Theme.spacingXS)
                                : Math.max(view.rowHeight, rowCaption.height)
        // Anchored and aligned, so that a right-to-left stage puts the button at the left
        // and starts every caption at the right, English ones too.
        Text {
            id: rowCaption
            anchors.left: parent.left
            horizontalAlignment: Text.AlignLeft
            width: valueRow.stacked ? valueRow.width : valueRow.width - valueRow.controlWidth - Ui.tpx(Theme.spacingM)
            y: valueRow.stacked ? Ui.tpx(Theme.spacingXS) : (valueRow.height - height) / 2
            color: Theme.textPrimary
            font.pixelSize: view.bodyPx
            wrapMode: Text.WordWrap
        }
        Item {
            id: slot
            anchors.right: parent.right
            y: valueRow.stacked ? rowCaption.y + rowCaption.height + Ui.tpx(Theme.spacingXS) : (valueRow.height - height) / 2
            width: valueRow.stacked ? valueRow.width : valueRow.controlWidth
            height: Ui.tpx(Theme.buttonHeight)
        }
    }
    // A device fact: caption on the left, value on the right.
    component FactRow: RowLayout {
        property alias caption: factCaption.text
        property alias value: factValue.text
        Layout.fillWidth: true
        Layout.preferredHeight: Ui.tpx(44)
        spacing: Ui.tpx(Theme.spacingM)
        Text {
            id: factCaption
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            color: Theme.textPrimary
            font.pixelSize: view.smallPx
            elide: Text.ElideRight
        }
        Text {
            id: factValue
            color: Theme.textSecondary
            font.pixelSize: view.smallPx
            font.weight: Font.DemiBold
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }
    BackgroundTablet { backgroundAlpha: 0.25 }

    Flickable {
        id: flick
        objectName: "settingsFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: mainG.height + 2 * view.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollSignTablet { }

        // The main group: the two halves side by side at half the width each
        // in landscape, one above the other at 90 % in portrait.
        Item {
            id: mainG
            objectName: "mainG"
            x: view.margin
            y: view.margin
            width: flick.width - 2 * view.margin
            height: view.landscapeLayout ? Math.max(leftG.implicitHeight, rightG.implicitHeight)
                                         : leftG.implicitHeight + view.margin + rightG.implicitHeight
            readonly property real halfWidth: view.landscapeLayout ? (width - view.margin) / 2 : width * 0.9

            ColumnLayout {
                id: leftG
                objectName: "leftG"
                x: view.landscapeLayout ? (Ui.rightToLeft ? mainG.width - width : 0) : (mainG.width - width) / 2
                width: mainG.halfWidth
                spacing: view.margin

                Section {
                    header: view.t(112)
                    HintText { text: view.t(92) }
                    ColumnLayout {
                        id: preferredQuizSelectorGroup
                        objectName: "preferredQuizSelectorGroup"
                        Layout.fillWidth: true
                        spacing: 0
                        Repeater {
                            model: [89, 90, 91]
                            BoundRadio {
                                required property int index
                                required property int modelData
                                objectName: "quizStyle" + index
                                text: view.t(modelData)
                                checked: logic.quizStyle === index
                                onClicked: view.toggleQuizStyle(index)
                            }
                        }
                    }
                }
                Section {
                    header: view.t(110)
                    visible: Settings.havePhonetics
                    BoundCheck {
                        objectName: "phonetics"
                        text: view.t(133)
                        checked: logic.phoneticChecked
                        onClicked: logic.togglePhonetics()
                    }
                }
                Section {
                    header: view.t(111)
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
            }

            ColumnLayout {
                id: rightG
                objectName: "rightG"
                x: view.landscapeLayout ? (Ui.rightToLeft ? 0 : mainG.width - width) : leftG.x
                y: view.landscapeLayout ? 0 : leftG.implicitHeight + view.margin
                width: mainG.halfWidth
                spacing: view.margin

                Section {
                    header: view.t(137)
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
                    ValueRow {
                        caption: view.c("nextStartInterface")
                        ChoiceButton {
                            id: orientB
                            objectName: "orientB"
                            anchors.fill: parent
                            text: logic.orientationCaption
                            onClicked: view.orientB_clicked()
                        }
                    }
                }
                Section {
                    header: view.t(5)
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
                Section {
                    header: view.c("thisDevice")
                    DeviceSpecsLogic { id: device }
                    FactRow { objectName: "deviceWidth"; caption: view.c("longerSide"); value: device.deviceWidth }
                    FactRow { objectName: "deviceHeight"; caption: view.c("shorterSide"); value: device.deviceHeight }
                    FactRow { objectName: "deviceDPI"; caption: view.c("density"); value: device.deviceDPI }
                    FactRow { objectName: "versionNumber"; caption: view.c("version"); value: logic.versionNumber }
                }
            }
        }
    }
}
