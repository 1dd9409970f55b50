import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The interface the next start uses, opened by settingsTablet; a row stores
// its value and closes, a tap on no row changes nothing.
AutoCallout {
    id: callout
    objectName: "OrientationCallout"

    property SettingsScreenLogic logic: null
    readonly property var orientL: logic ? logic.orientationRows : []
    property alias orientList: orientList

    width: Math.min(Math.max(owner ? owner.width : 0, Ui.tpx(320), contentWidthNeeded),
                    (Ui.stageWidth > 0 ? Ui.stageWidth : 1280) - 2 * margins)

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
