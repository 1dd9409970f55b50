import QtQuick
import Quvera

// The product's editions for every target language, the running one
// included; a tap opens the tapped edition's store page.
Item {
    id: qv
    objectName: "qv"
    property alias qvList: qvList
    readonly property var qv_apps: StoreLinks.qvApps

    function iconShow(row) { return StoreLinks.iconShow(row) }
    function rowTapped(index) {
        qvList.currentIndex = index
        if (qvList.currentIndex >= 0)
            StoreLinks.openQV(qvList.currentIndex)
    }

    implicitWidth: 320
    implicitHeight: 480

    ListView {
        id: qvList
        objectName: "qvList"
        anchors.fill: parent
        clip: true
        currentIndex: -1
        model: qv.qv_apps
        boundsBehavior: Flickable.StopAtBounds
        delegate: QvInnerClass0 {
            required property var modelData
            required property int index
            outerDocument: qv
            rowData: modelData
            rowIndex: index
        }
    }
}
