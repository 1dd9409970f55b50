import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Quvera

// The lesson list of the tablet start screen, on the phone list's controller:
// the same rows, statistics and scroll memory. A tap makes the row's lesson
// current and sends allowQuiz.
Item {
    id: lessonSelectorTablet
    objectName: "lessonSelectorTablet"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    signal allowQuiz()
    // The native language code; bound by the container, read by nothing here.
    property string natIso
    property alias logic: logic
    property alias lessonList: lessonList

    LessonSelectorLogic {
        id: logic
        onAllowQuiz: lessonSelectorTablet.allowQuiz()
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
        ScrollBar.vertical: ScrollSignTablet { }

        onCountChanged: Qt.callLater(lessonSelectorTablet.setScrollPosition)
        onHeightChanged: if (count > 0) Qt.callLater(lessonSelectorTablet.setScrollPosition)
        Component.onCompleted: lessonSelectorTablet.setScrollPosition()

        // lessonSelectorTabletInnerClass0: a label line, the message line
        // below it and the progress icon.
        delegate: ItemDelegate {
            id: row
            required property int index
            required property string label
            required property string details
            required property string progressIcon
            objectName: "lessonRow_" + index
            width: ListView.view.width
            height: Math.max(Ui.tpx(104), texts.implicitHeight + 2 * Ui.tpx(Theme.spacingL))
            leftPadding: Ui.tpx(Theme.spacingXL)
            rightPadding: Ui.tpx(Theme.spacingXL)
            readonly property bool selected: ListView.isCurrentItem

            background: Rectangle {
                color: row.down ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.20)
                                : row.selected ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.10)
                                               : "transparent"
                Rectangle {
                    objectName: "selectionBar"
                    visible: row.selected
                    // On the reading side: the right in a right-to-left interface.
                    anchors.left: parent.left
                    width: Ui.tpx(Theme.spacingS)
                    height: parent.height
                    color: Theme.appBlue
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: Ui.tpx(Theme.spacingXL)
                    width: parent.width - 2 * x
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
                    anchors.rightMargin: Ui.tpx(Theme.spacingL)
                    spacing: Ui.tpx(Theme.spacingXS)
                    Text {
                        objectName: "lessonLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: row.label
                        color: Theme.textPrimary
                        font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontBody) * Settings.fontSizeMultiplier)
                        font.weight: row.selected ? Font.DemiBold : Font.Normal
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    // The tablet's message style: smaller, in the app's dark blue.
                    Text {
                        objectName: "lessonDetails"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        visible: text.length > 0
                        text: row.details
                        color: Theme.appBlueDark
                        font.pixelSize: Ui.fontPx(Ui.tpx(Theme.tabletFontSmall) * Settings.fontSizeMultiplier)
                        font.italic: true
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
                    width: Ui.tpx(Theme.smallIconSize)
                    height: width
                    sourceSize: Qt.size(width, height)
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
