// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A line of text whose digits all take the width of the widest one, as tabular figures do, so that a code or a
// count keeps its width and its place when its digits change. Qt has no switch for a font's tabular figures,
// so each character gets a cell of its own. A screen reader reads the whole text.
Row {
    id: line

    property string text
    property font font
    property color color
    /// Space after each character, as a font's letter spacing would add.
    property real characterSpacing: 0

    readonly property real digitWidth: {
        let widest = 0;
        for (const digit of "0123456789")
            widest = Math.max(widest, advanceOf(digit));
        return Math.ceil(widest);
    }

    // A binding follows the properties it reads, not what a call returns: reading the metrics' height ties a
    // width to their font, so the cells follow a change of size. Left untyped: compiled ahead of time, the
    // unused read would be dropped.
    function advanceOf(character) {
        void metrics.height;
        return metrics.advanceWidth(character);
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    FontMetrics {
        id: metrics
        font: line.font
    }

    // The cells follow the text's length, not the text: a countdown ticking every second, or a new code each
    // period, changes what the cells show without making them again.
    Repeater {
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
        }
    }
}
