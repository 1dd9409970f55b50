import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quvera

// The frame of every screen: the view data the navigator hands over, the
// activation hooks, hardware keys passed to the screen's handler, and an
// optional action bar with its navigation, title and action areas.
FocusScope {
    id: view

    property var viewData
    // A function(key) answering true for a key the screen takes
    // (Qt.Key_Back, Qt.Key_Menu, Qt.Key_Search); untaken keys go on.
    property var keyHandler: null

    property bool actionBarVisible: false
    property string title: ""
    property alias navigationContent: navigationArea.data
    property alias titleContent: titleArea.data
    property alias actionContent: actionArea.data
    property alias actionBar: actionBar
    // Where the screen's own content goes, below the action bar.
    default property alias content: contentArea.data
    readonly property alias contentArea: contentArea
    // The width the bar leaves beside its actions for the navigation and the title.
    readonly property real barSpareWidth: actionBar.width - 4 * Theme.spacingS - actionArea.implicitWidth
        - (Settings.isIOS ? 2 * Theme.spacingS : 0)

    signal viewActivate()
    signal viewDeactivate()
    // Once when the screen starts to go: at the request, while the next screen
    // is still being made, and not again when its fade starts.
    signal viewLeaving()
    property bool leaving: false
    function leave() {
        if (leaving)
            return
        leaving = true
        viewLeaving()
    }

    StackView.onActivating: leaving = false
    StackView.onActivated: viewActivate()
    StackView.onDeactivating: leave()
    StackView.onDeactivated: viewDeactivate()

    Keys.onPressed: (event) => {
        event.accepted = view.keyHandler ? view.keyHandler(event.key) === true : false
    }

    Item {
        id: actionBar
        objectName: "actionBar"
        visible: view.actionBarVisible
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? Theme.actionBarHeight : 0

        CustomActionBarSkin { anchors.fill: parent }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingS
            anchors.rightMargin: Theme.spacingS
            anchors.bottomMargin: 5
            spacing: Theme.spacingS
            RowLayout { id: navigationArea; objectName: "navigationArea"; spacing: Theme.spacingS; Layout.fillHeight: true; Layout.fillWidth: false }
            Item {
                id: titleArea
                objectName: "titleArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                // The iOS look's boxed back button needs air beside the title.
                Layout.leftMargin: Settings.isIOS ? Theme.spacingS : 0
                Layout.rightMargin: Settings.isIOS ? Theme.spacingS : 0
                Text {
                    objectName: "titleLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: Settings.isIOS ? 0 : Theme.spacingS
                    // Set, so that a right-to-left stage mirrors it beside the navigation.
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    visible: view.title.length > 0 && titleArea.children.length === 1
                    text: view.title
                    font.pixelSize: Ui.fontPx(Theme.barTitleFont)
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                    // A title too long for its line takes a second one, and is drawn
                    // smaller only as far as two lines need.
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    fontSizeMode: Text.Fit
                    minimumPixelSize: Theme.phoneFontSmall
                    lineHeight: 0.9
                    elide: Text.ElideRight
                    width: parent.width
                    height: parent.height
                }
            }
            RowLayout { id: actionArea; objectName: "actionArea"; spacing: Theme.spacingS; Layout.fillHeight: true; Layout.fillWidth: false }
        }
    }

    Item {
        id: contentArea
        anchors { left: parent.left; right: parent.right; top: actionBar.bottom; bottom: parent.bottom }
    }
}
