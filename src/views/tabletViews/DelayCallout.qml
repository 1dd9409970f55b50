import QtQuick
import QtQuick.Controls.Basic
import Quvera

// The answer delays of the quizzes, opened by settingsTablet; a row stores
// its value and closes, a tap on no row changes nothing.
AutoCallout {
    id: callout
    objectName: "DelayCallout"

    property SettingsScreenLogic logic: null
    readonly property var delay: logic ? logic.delayRows : []
    property alias scriptList3: scriptList3

    width: Math.min(Math.max(owner ? owner.width : 0, Ui.tpx(320), contentWidthNeeded),
                    (Ui.stageWidth > 0 ? Ui.stageWidth : 1280) - 2 * margins)

    function delaySelected(index) {
        scriptList3.currentIndex = index
        if (logic && logic.delaySelected(index))
            close()
    }

    contentItem: CalloutList {
        id: scriptList3
        objectName: "scriptList3"
        rows: callout.delay
        currentValue: Settings.answerGroupDelay
        onChosen: (index) => callout.delaySelected(index)
    }
}
