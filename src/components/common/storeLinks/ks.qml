import QtQuick
import Quvera

// The vocabulary trainer's store page for the current target language;
// shown only where an edition exists.
LinkPanel {
    id: ks
    objectName: "ks"
    function getVisibleKS(code) { return StoreLinks.getVisibleKS(code) }
    visible: getVisibleKS(Settings.targetISO)
    markText: "K"
    markColor: "#4C9A5B"
    caption: "Kestrum"
    message: StoreLinks.label(166, Settings.nativeISO)
    onTapped: StoreLinks.openKS()
}
