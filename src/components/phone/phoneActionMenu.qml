import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Quvera

// The action menu of a phone screen: a callout button in the action bar that
// opens a list of rows (caption, icon, sub_key). A tap on a row closes the
// list; `chosen` then names the row's sub_key, or "" when the list closed
// with no row selected.
ToolButton {
    id: actionBarButton
    objectName: "actionBarButton"

    // Rows: [{ sub_key, caption, icon }]
    property var rows: []
    // The list in the callout (actMenu), made with the skin.
    property ListView menuList: null
    readonly property QtObject callout: skin.callout

    signal chosen(string subKey)

    // The list is as wide as its longest caption needs, at least 340 and at
    // most the stage; a caption that still does not fit wraps.
    FontMetrics { id: captionMetrics; font.pixelSize: Theme.phoneFontBody }
    readonly property real menuWidth: {
        let widest = 0
        for (const r of rows)
            widest = Math.max(widest, captionMetrics.advanceWidth(r.caption))
        const need = Math.ceil(widest) + Theme.iconSize + 3 * Theme.spacingL + 2
        return Math.min(Math.max(340, need), Ui.stageWidth - 4 * Theme.spacingS)
    }

    icon.source: Artwork.icon("menu")
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: Theme.appBlue
    display: AbstractButton.IconOnly
    implicitWidth: Theme.actionBarHeight - 5
    implicitHeight: Theme.actionBarHeight - 5

    background: CalloutButtonSkin {
        id: skin
        host: actionBarButton
        dropDown: Component {
            CalloutButtonSkinInnerClass0 {
                id: drop
                objectName: "actionMenuCallout"
                // Open it towards the screen, under the button at the bar's edge.
                x: Ui.rightToLeft ? 0 : actionBarButton.width - width
                onAboutToShow: actMenuList.currentIndex = -1
                onClosed: {
                    const i = actMenuList.currentIndex
                    actMenuList.currentIndex = -1
                    actionBarButton.chosen(i >= 0 && i < actionBarButton.rows.length
                                           ? actionBarButton.rows[i].sub_key : "")
                }
                contentItem: ListView {
                    id: actMenuList
                    objectName: "actMenu"
                    // A pop-up lies outside the stage: it mirrors by itself.
                    LayoutMirroring.enabled: Ui.rightToLeft
                    LayoutMirroring.childrenInherit: true
                    implicitWidth: actionBarButton.menuWidth
                    implicitHeight: contentHeight
                    interactive: false
                    currentIndex: -1
                    model: actionBarButton.rows
                    Component.onCompleted: actionBarButton.menuList = actMenuList
                    delegate: ItemDelegate {
                        required property var modelData
                        required property int index
                        objectName: "actionMenuRow_" + modelData.sub_key
                        width: ListView.view.width
                        height: Math.max(72, caption.implicitHeight + 2 * Theme.spacingS)
                        leftPadding: Theme.spacingL
                        rightPadding: Theme.spacingL
                        background: Rectangle {
                            color: parent.down ? Qt.rgba(Theme.appBlue.r, Theme.appBlue.g, Theme.appBlue.b, 0.14) : "transparent"
                        }
                        contentItem: Row {
                            spacing: Theme.spacingL
                            IconImage {
                                anchors.verticalCenter: parent.verticalCenter
                                source: Artwork.icon(modelData.icon)
                                sourceSize: Qt.size(Theme.iconSize, Theme.iconSize)
                                color: Theme.appBlue
                            }
                            Text {
                                id: caption
                                objectName: "actionMenuCaption"
                                horizontalAlignment: Text.AlignLeft
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - Theme.iconSize - parent.spacing
                                text: modelData.caption
                                color: Theme.textPrimary
                                font.pixelSize: Theme.phoneFontBody
                                wrapMode: Text.Wrap
                            }
                        }
                        onClicked: {
                            ListView.view.currentIndex = index
                            drop.close()
                        }
                    }
                }
            }
        }
    }

    onClicked: if (skin.callout) skin.callout.open()
}
