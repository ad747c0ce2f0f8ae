// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic

// What every button of the dashboard is built on: a button that Return and Enter press as well as Space, as a
// person who works with the keyboard expects of any button. Switches keep to Space, as check boxes do.
AbstractButton {
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
