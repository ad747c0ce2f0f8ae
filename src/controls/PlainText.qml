// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Every text the interface draws. Names, logins, addresses and the servers' messages come from outside and
// are shown as the characters they are: Qt's default would read "<b>", "<a href>", "<img src>" and entities
// as markup, draw links and fetch pictures. Markup is drawn only where a view builds it from escaped parts,
// with a Text of its own.
//
// A text drawn in one line stays one line, whatever line breaks it holds, and ends in "…" where it is cut.
Text {
    textFormat: Text.PlainText
    maximumLineCount: wrapMode === Text.NoWrap ? 1 : 2147483647
    elide: wrapMode === Text.NoWrap ? Text.ElideRight : Text.ElideNone
}
