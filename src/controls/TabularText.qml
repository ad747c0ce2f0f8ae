// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A line of text in tabular figures: a code or a count keeps its width and its place when its digits change. A
// screen reader reads the whole text.
TabularLine {
    activeFocusOnTab: false
    selectionColor: Theme.dashboard.codeSelection
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
