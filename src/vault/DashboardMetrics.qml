// SPDX-License-Identifier: GPL-3.0-or-later
import QtQml
import Orvane

// The dashboard's measures for the window's width band: paddings, the rail, the grid and the codes.
QtObject {
    id: metrics

    required property real windowWidth

    readonly property bool wide: windowWidth >= Theme.bands.wideFrom
    readonly property bool threeColumns: windowWidth >= Theme.bands.threeColumnsFrom
    readonly property bool compact: windowWidth <= Theme.bands.compactUpTo
    readonly property bool narrow: windowWidth <= Theme.bands.narrowUpTo
    readonly property bool singleColumn: windowWidth <= Theme.bands.singleColumnUpTo

    // Body
    readonly property int topPadding: 8
    readonly property int sidePadding: compact ? 26 : 42
    readonly property int bottomPadding: compact ? 28 : 34
    readonly property bool railBelow: singleColumn
    readonly property int railWidth: wide ? 300 : compact ? 230 : 270
    readonly property int columnGap: wide ? 48 : compact ? 24 : 36
    readonly property int railInnerSpace: compact ? 22 : 30
    // What lies after the content column inside the page: the gap, the rail's column and the body's padding beside
    // it, or the body's padding alone.
    readonly property int contentEndPadding: railBelow ? sidePadding : columnGap + railWidth + sidePadding

    // Toolbar: tabs above a full-width search field in the compact band, one row again when single-column.
    readonly property bool toolbarStacked: compact && !singleColumn
    readonly property int searchMaxWidth: singleColumn ? 240 : Theme.shapes.searchFieldMaxWidth

    // Account grid
    readonly property int gridColumns: threeColumns ? 3 : 2
    readonly property int gridGap: 16
    readonly property bool addCardAsStrip: threeColumns
    readonly property int codeSize: threeColumns || (compact && !singleColumn) ? 25 : Theme.type.oneTimeCode.pixelSize
    readonly property real codeSpacing: codeSize === 25 ? 2 : Theme.type.oneTimeCode.letterSpacing
    readonly property int cardHeaderVertical: threeColumns ? 18 : 20
    readonly property int cardHeaderHorizontal: threeColumns ? 14 : 18
    readonly property int codePanelInset: threeColumns ? 14 : 16
    readonly property int codePanelPadding: threeColumns ? 12 : 14
    readonly property int cardFooterVertical: threeColumns ? 12 : 14
    readonly property int cardFooterHorizontal: threeColumns ? 14 : 18
    readonly property int codeLineHeight: Math.round(codeSize * Theme.type.oneTimeCodeLineHeight)
    // Header, code panel (caption, code, countdown), the space and line above the footer, footer.
    readonly property int cardHeight: 2 * cardHeaderVertical + 36 + 2 * codePanelPadding + 10 + 4 + codeLineHeight + 20
                                      + 14 + 1 + 2 * cardFooterVertical + 22

    // Footer line
    readonly property bool footerNoteShown: !narrow
}
