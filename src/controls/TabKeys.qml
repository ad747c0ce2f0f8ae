// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Tab and Shift+Tab taken for the window while `active`, before any control of it moves the focus its own way.
Item {
    id: keys

    property bool active: true

    /// Tab (`forward`) or Shift+Tab was pressed.
    signal moved(bool forward)

    Shortcut {
        sequence: "Tab"
        enabled: keys.active
        context: Qt.WindowShortcut
        onActivated: keys.moved(true)
    }
    Shortcut {
        // One sequence only: X11 reports Shift+Tab as both Backtab and Shift+Tab, and a shortcut that two of its
        // sequences match is ambiguous and does nothing. Backtab with Shift, as every platform sends it, matches
        // Shift+Tab.
        sequence: "Shift+Tab"
        enabled: keys.active
        context: Qt.WindowShortcut
        onActivated: keys.moved(false)
    }
}
