// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A line of text whose digits all take the width of the widest one, as tabular figures do, so that a code or a
// count keeps its width and its place when its digits change. Qt has no switch for a font's tabular figures,
// so each character gets a cell of its own. A screen reader reads the whole text.
//
// Made selectable, the characters can be picked out with the pointer, as in any text: a drag takes the cells it
// covers the middle of, a double click takes them all, and the keyboard's copy asks for what is picked out
// through `copyRequested`, so that the caller chooses the clipboard.
Item {
    id: line

    property string text
    property font font
    property color color
    /// Space after each character, as a font's letter spacing would add.
    property real characterSpacing: 0
    property bool selectable: false
    property int selectionStart: 0
    property int selectionEnd: 0
    readonly property string selectedText: text.substring(selectionStart, selectionEnd)

    readonly property real digitWidth: {
        let widest = 0;
        for (const digit of "0123456789")
            widest = Math.max(widest, advanceOf(digit));
        return Math.ceil(widest);
    }

    signal copyRequested(string text)

    // A binding follows the properties it reads, not what a call returns: reading the metrics' height ties a
    // width to their font, so the cells follow a change of size. Left untyped: compiled ahead of time, the
    // unused read would be dropped.
    function advanceOf(character) {
        void metrics.height;
        return metrics.advanceWidth(character);
    }

    function select(start, end) {
        selectionStart = Math.min(start, end);
        selectionEnd = Math.max(start, end);
    }

    // The cells from `from` to `to` (positions along the line) cover the middle of.
    function selectAcross(from, to) {
        const left = Math.min(from, to);
        const right = Math.max(from, to);
        let start = -1;
        let end = -1;
        for (let at = 0; at < cells.count; ++at) {
            const cell = cells.itemAt(at);
            const middle = cell.x + cell.width / 2;
            if (middle >= left && middle <= right) {
                start = start < 0 ? at : start;
                end = at + 1;
            }
        }
        select(Math.max(start, 0), Math.max(end, 0));
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    activeFocusOnTab: false
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    // A new text is another text: what was picked out of the old one means nothing in it.
    onTextChanged: select(0, 0)
    onActiveFocusChanged: {
        if (!activeFocus)
            select(0, 0);
    }
    Keys.onPressed: event => {
        if (event.matches(StandardKey.SelectAll)) {
            select(0, text.length);
            event.accepted = true;
        } else if (event.matches(StandardKey.Copy) && selectedText !== "") {
            copyRequested(selectedText);
            event.accepted = true;
        }
    }

    FontMetrics {
        id: metrics
        font: line.font
    }

    Row {
        id: row

        // The cells follow the text's length, not the text: a countdown ticking every second, or a new code each
        // period, changes what the cells show without making them again.
        Repeater {
            id: cells

            model: line.text.length

            PlainText {
                required property int index
                readonly property bool digit: text >= "0" && text <= "9"

                width: (digit ? line.digitWidth : line.advanceOf(text)) + line.characterSpacing
                horizontalAlignment: digit ? Text.AlignHCenter : Text.AlignLeft
                text: line.text.charAt(index)
                font: line.font
                color: line.color
                Accessible.ignored: true

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    visible: index >= line.selectionStart && index < line.selectionEnd
                    color: Theme.dashboard.codeSelection
                }
            }
        }
    }

    MouseArea {
        property real pressedAt

        anchors.fill: parent
        enabled: line.selectable
        cursorShape: Qt.IBeamCursor

        onPressed: mouse => {
            line.forceActiveFocus(Qt.MouseFocusReason);
            pressedAt = mouse.x;
            line.select(0, 0);
        }
        onPositionChanged: mouse => line.selectAcross(pressedAt, mouse.x)
        onDoubleClicked: line.select(0, line.text.length)
    }
}
