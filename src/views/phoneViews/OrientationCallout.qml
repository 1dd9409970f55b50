import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The interface the next start uses; a row stores its value and closes.
AutoCallout {
    id: callout
    objectName: "OrientationCallout"

    property SettingsScreenLogic logic: null
    readonly property var orientL: logic ? logic.orientationRows : []
    property alias orientList: orientList

    function orientSelected(index) {
        orientList.currentIndex = index
        if (logic && logic.orientSelected(index))
            close()
    }

    contentItem: CalloutList {
        id: orientList
        objectName: "orientList"
        rows: callout.orientL
        currentValue: Settings.forceOrientation
        onChosen: (index) => callout.orientSelected(index)
    }
}
