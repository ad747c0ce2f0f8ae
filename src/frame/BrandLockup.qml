// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The brand lockup: the shield mark followed by the wordmark "orvane" and its accent-coloured full stop.
Row {
    id: lockup

    property int wordmarkSize: Theme.signInLayout.wordmarkSize
    // The shield fills the middle of its square, so the mark is drawn larger than the letters to match them.
    property real markSize: wordmarkSize * 1.5

    // The shield leaves 26 of its 96 units free at each side; close that so the word sits beside the shield.
    spacing: Math.round(wordmarkSize * 0.3 - markSize * 26 / 96)
    Accessible.role: Accessible.StaticText
    Accessible.name: "orvane"

    ShieldMark {
        anchors.verticalCenter: parent.verticalCenter
        size: lockup.markSize
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true

        PlainText {
            text: "orvane"
            color: Theme.brand.wordmark
            font.family: Theme.displayFace
            font.weight: Font.ExtraBold
            font.pixelSize: lockup.wordmarkSize
        }
        PlainText {
            text: "."
            color: Theme.brand.wordmarkDot
            font.family: Theme.displayFace
            font.weight: Font.ExtraBold
            font.pixelSize: lockup.wordmarkSize
        }
    }
}
