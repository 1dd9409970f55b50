import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// About the course: a few words, the sibling products and the home page in
// one half, the editions for every target language in the other; side by
// side in landscape, one above the other in portrait. The back buttons lead
// to a fresh start screen; the device's BACK pops.
ScreenView {
    id: view
    objectName: "aboutUsTablet"

    property alias homeButton: homeButton
    property alias homeButton2: homeButton2
    property alias dnLinks: dnLinks
    property alias ksLinks: ksLinks
    property alias qv: qvPanel
    property alias languageIcon: languageIcon
    property alias leftG: leftG
    property alias rightG: rightG

    readonly property string nat: Settings.nativeISO
    readonly property bool landscapeLayout: state === "landscape"
    readonly property real margin: Ui.tpx(Theme.spacingXXL)
    function t(row) { return StoreLinks.label(row, nat) }

    actionBarVisible: true
    title: t(141)
    // No key handler: BACK is the navigator's pop, back to the start screen
    // that opened the page.

    state: Ui.landscape ? "landscape" : "portrait"
    states: [
        State { name: "portrait" },
        State { name: "landscape" }
    ]

    function backMainMenu() { Navigator.pushView(view, "startScreenTablet") }

    // The running edition's icon, where the build has drawn it.
    readonly property int ownRow: {
        const apps = StoreLinks.qvApps
        for (let i = 0; i < apps.length; ++i)
            if (apps[i].iso === Settings.targetISO)
                return i
        return -1
    }

    navigationContent: [
        IOSActionButtonsTabletIcon {
            id: homeButton
            objectName: "homeButton"
            visible: Settings.isIOS
            Layout.preferredWidth: visible ? implicitWidth : 0
            Layout.alignment: Qt.AlignVCenter
            _label: view.t(161)
            onClicked: view.backMainMenu()
        },
        TabletBarButton {
            id: homeButton2
            objectName: "homeButton2"
            visible: !Settings.isIOS
            iconName: "back"
            text: view.t(161)
            onClicked: view.backMainMenu()
        }
    ]

    Rectangle {
        anchors.fill: parent
        color: Theme.white
    }
    BackgroundTablet { backgroundAlpha: 0.25 }

    Flickable {
        id: flick
        objectName: "aboutFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: mainG.height + 2 * view.margin
        boundsBehavior: Flickable.StopAtBounds
        // Landscape scrolls only where the left half is taller than the screen.
        interactive: contentHeight > height
        clip: true
        ScrollBar.vertical: ScrollSignTablet { }

        // The main group: the halves side by side at 50 % in landscape, one
        // above the other at 90 % in portrait with a spacer between them.
        Item {
            id: mainG
            objectName: "mainG"
            x: view.margin
            y: view.margin
            width: flick.width - 2 * view.margin
            height: view.landscapeLayout ? Math.max(flick.height - 2 * view.margin, leftG.implicitHeight)
                                         : leftG.implicitHeight + spacer.height + rightG.portraitHeight
            readonly property real halfWidth: view.landscapeLayout ? (width - view.margin) / 2 : width * 0.9

            ColumnLayout {
                id: leftG
                objectName: "leftG"
                x: view.landscapeLayout ? (Ui.rightToLeft ? mainG.width - width : 0) : (mainG.width - width) / 2
                width: mainG.halfWidth
                height: view.landscapeLayout ? mainG.height : implicitHeight
                spacing: 0

                HeaderTablet {
                    objectName: "courseHeader"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    panelHeaderText: view.t(141)
                }
                PanelBackgroundTablet {
                    anchors.horizontalCenter: undefined
                    Layout.fillWidth: true
                    Layout.fillHeight: view.landscapeLayout
                    Layout.preferredHeight: implicitHeight
                    padding: Ui.tpx(Theme.spacingL)
                    centred: true

                    RowLayout {
                        width: parent.width
                        spacing: Ui.tpx(Theme.spacingL)
                        Image {
                            id: languageIcon
                            objectName: "languageIcon"
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: Ui.tpx(view.landscapeLayout ? 96 : 120)
                            Layout.preferredHeight: Layout.preferredWidth
                            sourceSize: Qt.size(144, 144)
                            fillMode: Image.PreserveAspectFit
                            source: {
                                const own = StoreLinks.iconSource(view.ownRow)
                                return own.toString().length > 0 ? own : Artwork.picture("logo")
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Ui.tpx(Theme.spacingS)
                            Text {
                                objectName: "aboutLabel1"
                                Layout.fillWidth: true
                                text: view.t(165)
                                color: Theme.textOnPanel
                                font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody))
                                font.weight: Font.DemiBold
                                wrapMode: Text.WordWrap
                            }
                            Text {
                                objectName: "aboutLabel2"
                                Layout.fillWidth: true
                                text: view.t(142)
                                color: Theme.textOnPanel
                                font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                    Button {
                        id: homePage
                        objectName: "homePageButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: Ui.tpx(Theme.buttonHeight)
                        leftPadding: Ui.tpx(Theme.spacingXL)
                        rightPadding: Ui.tpx(Theme.spacingXL)
                        text: view.t(15)
                        icon.source: Artwork.icon("web")
                        icon.width: Ui.tpx(Theme.smallIconSize)
                        icon.height: Ui.tpx(Theme.smallIconSize)
                        icon.color: Theme.appBlue
                        font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
                        font.weight: Font.DemiBold
                        palette.buttonText: Theme.appBlue
                        background: Rectangle {
                            radius: height / 2
                            color: homePage.down ? "#EEF5F9" : Theme.white
                        }
                        onClicked: StoreLinks.openHomePage()
                    }
                    Text {
                        objectName: "aboutLabel3"
                        width: parent.width
                        visible: dnLinks.visible || ksLinks.visible
                        text: view.t(163)
                        color: Theme.textOnPanel
                        font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall))
                        font.weight: Font.DemiBold
                        wrapMode: Text.WordWrap
                    }
                    Dn {
                        id: dnLinks
                        width: parent.width
                    }
                    Ks {
                        id: ksLinks
                        width: parent.width
                    }
                }
            }

            Item {
                id: spacer
                objectName: "spacer"
                y: view.landscapeLayout ? 0 : leftG.implicitHeight
                width: 1
                height: view.landscapeLayout ? 0 : 40
            }

            ColumnLayout {
                id: rightG
                objectName: "rightG"
                x: view.landscapeLayout ? (Ui.rightToLeft ? 0 : mainG.width - width) : leftG.x
                y: view.landscapeLayout ? 0 : spacer.y + spacer.height
                width: mainG.halfWidth
                // In portrait the list shows every edition and the page scrolls.
                readonly property real portraitHeight: editionsHeader.implicitHeight + qvPanel.fullHeight
                                                       + 2 * Ui.tpx(Theme.spacingL)
                height: view.landscapeLayout ? mainG.height : portraitHeight
                spacing: 0

                HeaderTablet {
                    id: editionsHeader
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    objectName: "editionsHeader"
                    panelHeaderText: view.t(164)
                }
                PanelBackgroundTablet {
                    id: editionsPanel
                    anchors.horizontalCenter: undefined
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    padding: Ui.tpx(Theme.spacingL)

                    Rectangle {
                        width: parent.width
                        height: editionsPanel.height - 2 * editionsPanel.padding
                        radius: Theme.radiusMedium
                        color: Theme.white
                        clip: true
                        Qv {
                            id: qvPanel
                            // Every row: the list is cut only in landscape.
                            readonly property real fullHeight: qvList.count * Theme.buttonHeight
                            anchors.fill: parent
                        }
                        // The editions list's own bar, where landscape cuts it.
                        ScrollSignTablet {
                            parent: qvPanel.qvList
                            orientation: Qt.Vertical
                            anchors.top: parent ? parent.top : undefined
                            anchors.bottom: parent ? parent.bottom : undefined
                            anchors.right: parent ? parent.right : undefined
                            Component.onCompleted: qvPanel.qvList.ScrollBar.vertical = this
                        }
                    }
                }
            }
        }
    }
}
