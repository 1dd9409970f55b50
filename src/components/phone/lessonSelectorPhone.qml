import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Quvera

// The lesson list of the phone start screen: one row per lesson with its
// statistics line and progress icon. A tap makes the row's lesson current
// and sends allowQuiz; the list keeps its scroll offset across visits.
Item {
    id: lessonSelectorPhone
    objectName: "lessonSelectorPhone"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    signal allowQuiz()
    property alias logic: logic
    property alias lessonList: lessonList

    LessonSelectorLogic {
        id: logic
        onAllowQuiz: lessonSelectorPhone.allowQuiz()
    }

    function list_labelFunc(row) { return logic.model.list_labelFunc(row) }
    function details_labelFunc(row) { return logic.model.details_labelFunc(row) }
    function iconShow(row) { return logic.model.iconShow(row) }

    // Selects the current lesson and scrolls to the stored offset.
    function setScrollPosition() {
        lessonList.currentIndex = logic.selectedRow
        const offset = logic.scrollPositionToRestore()
        if (!isNaN(offset) && lessonList.count > 0) {
            const most = Math.max(0, lessonList.contentHeight - lessonList.height)
            lessonList.contentY = lessonList.originY + Math.min(offset, most)
        }
    }

    ListView {
        id: lessonList
        objectName: "lessonList"
        anchors.fill: parent
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        model: logic.model
        highlightMoveDuration: 0
        highlightFollowsCurrentItem: false
        ScrollIndicator.vertical: ScrollIndicator {}

        onCountChanged: Qt.callLater(lessonSelectorPhone.setScrollPosition)
        onHeightChanged: if (count > 0) Qt.callLater(lessonSelectorPhone.setScrollPosition)
        Component.onCompleted: lessonSelectorPhone.setScrollPosition()

        delegate: ItemDelegate {
            id: row
            required property int index
            required property string label
            required property string details
            required property string progressIcon
            objectName: "lessonRow_" + index
            width: ListView.view.width
            height: Math.max(96, texts.implicitHeight + 2 * Theme.spacingM)
            leftPadding: Theme.spacingL
            rightPadding: Theme.spacingL
            readonly property bool selected: ListView.isCurrentItem

            background: Rectangle {
                color: row.down ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.20)
                                : row.selected ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.10) : "transparent"
                Rectangle {
                    objectName: "selectionBar"
                    visible: row.selected
                    // On the reading side: the right in a right-to-left interface.
                    anchors.left: parent.left
                    width: 6
                    height: parent.height
                    color: Theme.appBlue
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.spacingL
                    height: 1
                    color: Theme.borderBlue
                }
            }

            contentItem: Item {
                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: progressImage.left
                    anchors.rightMargin: Theme.spacingM
                    spacing: Theme.spacingXS
                    Text {
                        objectName: "lessonLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: row.label
                        color: Theme.textPrimary
                        font.pixelSize: Ui.fontPx(Theme.phoneFontBody * Settings.fontSizeMultiplier)
                        font.weight: row.selected ? Font.DemiBold : Font.Normal
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "lessonDetails"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        visible: text.length > 0
                        text: row.details
                        color: Theme.textSecondary
                        font.pixelSize: Ui.fontPx(Theme.phoneFontSmall * 0.85 * Settings.fontSizeMultiplier)
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                IconImage {
                    id: progressImage
                    objectName: "progressIcon"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.smallIconSize
                    height: Theme.smallIconSize
                    sourceSize: Qt.size(Theme.smallIconSize, Theme.smallIconSize)
                    source: row.progressIcon.length > 0 ? Artwork.icon(row.progressIcon) : ""
                    color: row.progressIcon === "correct" ? Theme.correct : Theme.appBlue
                }
            }

            onClicked: {
                lessonList.currentIndex = index
                logic.changeLessonList(index, lessonList.contentY - lessonList.originY)
            }
        }
    }
}
