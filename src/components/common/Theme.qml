pragma Singleton
import QtQuick

// Design tokens shared by every screen. Sizes are 240-dpi interface pixels;
// tablet layouts multiply them by Settings.scalingFactiorUI where they scale.
QtObject {
    // Palette
    readonly property color appBlue: "#3B8CB6"
    // The style's default screen background.
    readonly property color screenBackground: appBlue
    // Activity tiles stand on the blue background.
    readonly property color tileBlue: appBlueDark
    readonly property color tileBlueDown: "#1F5676"
    readonly property color appBlueDark: "#2A6E93"
    readonly property color panelBlue: "#77ABC8"
    readonly property real panelOpacity: 0.95
    // The phone's light panels (lesson list, about button) on the blue screen:
    // opaque, the white at panelOpacity over appBlue, so that the background
    // picture's white block never shows through with its edges.
    readonly property color panelOnBlue: "#F5F9FB"
    readonly property color panelDown: "#DCEBF3"
    readonly property color borderBlue: "#B1D1E2"
    readonly property color white: "#FFFFFF"
    readonly property color textPrimary: "#1E3A4C"
    readonly property color textSecondary: "#5B7588"
    readonly property color textOnBlue: "#FFFFFF"
    // Body text on the light panel blue, where white would read poorly.
    readonly property color textOnPanel: "#12344B"
    readonly property color correct: "#0EE30E"
    readonly property color wrong: "#FF2A00"

    // Spacing scale
    readonly property int spacingXS: 4
    readonly property int spacingS: 8
    readonly property int spacingM: 12
    readonly property int spacingL: 16
    readonly property int spacingXL: 24
    readonly property int spacingXXL: 32

    // Type sizes (pixel sizes on the stage)
    readonly property int phoneFontSmall: 24
    readonly property int phoneFontBody: 30
    // A step below the body, where height is short (the landscape activity tiles).
    readonly property int phoneFontCompact: 26
    readonly property int phoneFontTitle: 38
    // Phone bar titles; a long one wraps to two lines before it is drawn smaller.
    readonly property int barTitleFont: 32
    readonly property int tabletFontSmall: 22
    readonly property int tabletFontBody: 28
    readonly property int tabletFontTitle: 34

    // Bars, buttons and icons
    readonly property int actionBarHeight: 84
    readonly property int buttonHeight: 60
    readonly property int iconSize: 48
    readonly property int smallIconSize: 32

    // Corner radii
    readonly property int radiusSmall: 4
    readonly property int radiusMedium: 8
    readonly property int radiusLarge: 16

    // Fade durations (ms): feedback, the navigator's default, an activity start
    readonly property int fadeShort: 150
    readonly property int fadeDefault: 300
    readonly property int fadeActivity: 400
}
