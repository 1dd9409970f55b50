import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The scroll bar of a tablet list or page: shown all the time while the
// content reaches past the view, so that a cut at its edge reads as more to come.
ScrollBar {
    id: bar
    objectName: "scrollSign"
    readonly property var view: parent
    readonly property bool scrolls: view !== null && (orientation === Qt.Vertical
        ? view.contentHeight > view.height + 0.5 : view.contentWidth > view.width + 0.5)
    policy: scrolls ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
}
