// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic

// The yardstick: the client's window (size, colour, Controls style) with nothing in it.
ApplicationWindow {
    width: 1440
    height: 960
    visible: true
    color: "#FAF3EE"
}
