// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The rail's last section: the way to the help dialog.
DashTextButton {
    id: button

    required property DashboardState state

    framed: true
    iconName: "book"
    trailingArrow: true
    text: qsTr("A little help getting started")
    onClicked: state.navigation.openDialog(Navigation.Help)
}
