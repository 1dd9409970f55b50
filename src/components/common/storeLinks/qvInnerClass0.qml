import QtQuick
import Quvera

// A row of the edition list: the edition's icon and its language's name.
Item {
    id: row
    // The edition's row of the panel's list and its index; the list's
    // delegate hands them over.
    property var rowData: ({})
    property int rowIndex: -1
    property Item outerDocument: null
    readonly property url iconUrl: StoreLinks.iconSource(rowIndex)
    objectName: "qvRow" + rowIndex
    width: ListView.view ? ListView.view.width : 300
    height: Theme.buttonHeight

    Rectangle {
        anchors.fill: parent
        color: Theme.appBlue
        opacity: tap.pressed ? 0.14 : 0
    }
    Image {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        sourceSize: Qt.size(64, 64)
        source: row.iconUrl
        visible: row.iconUrl.toString().length > 0
    }
    // Until the edition icons are drawn: a neutral tile with the code.
    Rectangle {
        anchors.fill: icon
        visible: !icon.visible
        radius: 8
        color: Theme.borderBlue
        Text {
            anchors.centerIn: parent
            text: (row.rowData.iso || "").toUpperCase()
            color: Theme.textPrimary
            font.pixelSize: 11
            font.bold: true
        }
    }
    // The name starts beside its icon, at the right in a right-to-left interface.
    Text {
        objectName: "editionName"
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacingM
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignLeft
        text: row.rowData.name || ""
        color: Theme.textPrimary
        font.pixelSize: Theme.phoneFontSmall + 2
        elide: Text.ElideRight
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: if (row.outerDocument) row.outerDocument.rowTapped(row.rowIndex)
    }
}
