// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The words of an error line or banner. They may be a server's, of any length: they wrap, at word ends where
// there are any and anywhere else where there are not, and stop after a few lines with "…", so the box that
// holds them keeps its size. The whole message stays its accessible name.
PlainText {
    wrapMode: Text.Wrap
    maximumLineCount: 5
    elide: Text.ElideRight
}
