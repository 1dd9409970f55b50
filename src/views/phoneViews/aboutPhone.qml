import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import QtQuick.Layouts
import Quvera

// About the course: a few words, the sibling products' store links and the
// home page. Pops back to the screen that opened it; the bar with the way
// back stays in both orientations.
ScreenView {
    id: view
    objectName: "aboutPhone"

    property alias homeButton: homeButton
    property alias homeButton2: homeButton2
    property alias dnLinks: dnLinks
    property alias ksLinks: ksLinks

    readonly property string nat: Settings.nativeISO
    function t(row) { return StoreLinks.label(row, nat) }

    actionBarVisible: true
    title: "About Us"
    // SEARCH is taken and does nothing; BACK pops through the navigator.
    keyHandler: function(key) { return key === Qt.Key_Search }

    function backMainMenu() { Navigator.popView(view) }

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
            icon.source: Artwork.icon("back", Ui.rightToLeft)
            icon.width: Theme.iconSize
            icon.height: Theme.iconSize
            icon.color: Theme.appBlue
            display: AbstractButton.IconOnly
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
            _label: view.t(161)
            onClicked: view.backMainMenu()
        }
    ]

    Rectangle {
        anchors.fill: parent
        color: Theme.appBlue
    }

    Flickable {
        id: flick
        objectName: "aboutFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.spacingL
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // Portrait: one column. Landscape: the course's words and its home page
        // beside the sibling products, so that the home page stays on screen.
        GridLayout {
            id: column
            readonly property bool landscape: Ui.landscape
            y: Theme.spacingL
            width: landscape ? flick.width - 2 * Theme.spacingXL : Math.min(flick.width - 2 * Theme.spacingL, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            columns: landscape ? 2 : 1
            columnSpacing: Theme.spacingXL
            rowSpacing: Theme.spacingM

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: column.landscape ? (column.width - column.columnSpacing) * 0.45 : column.width
                Layout.alignment: Qt.AlignTop
                spacing: Theme.spacingM
                Text {
                    objectName: "aboutLabel1"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: view.t(165)
                    color: Theme.textOnBlue
                    font.pixelSize: Theme.phoneFontBody
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
                Text {
                    objectName: "aboutLabel2"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: view.t(142)
                    color: Theme.textOnBlue
                    font.pixelSize: Theme.phoneFontSmall - 2
                    wrapMode: Text.WordWrap
                }
                Button {
                    id: homePage
                    objectName: "homePageButton"
                    Layout.alignment: column.landscape ? Qt.AlignLeft : Qt.AlignHCenter
                    Layout.topMargin: Theme.spacingS
                    Layout.maximumWidth: parent.width
                    Layout.preferredHeight: Theme.buttonHeight
                    leftPadding: Theme.spacingXL
                    rightPadding: Theme.spacingXL
                    text: view.t(15)
                    icon.source: Artwork.icon("web")
                    icon.width: Theme.smallIconSize
                    icon.height: Theme.smallIconSize
                    icon.color: Theme.appBlue
                    font.pixelSize: Theme.phoneFontSmall + 2
                    font.weight: Font.DemiBold
                    palette.buttonText: Theme.appBlue
                    background: Rectangle {
                        radius: Theme.buttonHeight / 2
                        color: homePage.down ? "#EEF5F9" : Theme.white
                    }
                    onClicked: StoreLinks.openHomePage()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: column.landscape ? (column.width - column.columnSpacing) * 0.55 : column.width
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: column.landscape ? 0 : Theme.spacingS
                // Read from the store links, not the panels, whose visibility follows this column's.
                visible: StoreLinks.getVisibleDN(Settings.targetISO) || StoreLinks.getVisibleKS(Settings.targetISO)
                spacing: Theme.spacingM
                Text {
                    objectName: "aboutLabel3"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: view.t(163)
                    color: Theme.textOnBlue
                    font.pixelSize: Theme.phoneFontSmall - 2
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
                Dn {
                    id: dnLinks
                    Layout.fillWidth: true
                }
                Ks {
                    id: ksLinks
                    Layout.fillWidth: true
                }
            }
        }
    }
}
