import QtQuick
import Quvera

// The phrase book's store page for the current target language; shown only
// where an edition exists.
LinkPanel {
    id: dn
    objectName: "dn"
    function getVisibleDN(code) { return StoreLinks.getVisibleDN(code) }
    visible: getVisibleDN(Settings.targetISO)
    markText: "D"
    markColor: "#E07A3F"
    caption: "Dornavi"
    message: StoreLinks.label(167, Settings.nativeISO)
    onTapped: StoreLinks.openDN()
}
