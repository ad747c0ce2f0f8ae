// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The top of every page: the caption, the page's title and subtitle, and on the Accounts page the "Add
// account" button.
Item {
    id: heading

    required property DashboardState state

    implicitHeight: Math.max(texts.implicitHeight, addButton.visible ? addButton.implicitHeight : 0)

    Column {
        id: texts

        anchors { left: parent.left; right: addButton.visible ? addButton.left : parent.right; rightMargin: 16 }
        spacing: 6

        Text {
            text: "YOUR DIGITAL KEYS, IN ONE PLACE"
            color: Theme.dashboard.accent
            font: Theme.type.caption
        }
        Text {
            width: parent.width
            text: heading.state.pageTitle
            color: Theme.dashboard.text
            font: Theme.type.pageTitle
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: heading.state.pageSubtitle
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
    }

    DashButton {
        id: addButton

        visible: heading.state.page === DashboardState.Accounts
        anchors { right: parent.right; bottom: texts.bottom }
        iconName: "plus"
        text: "Add account"
        onClicked: heading.state.openDialog(DashboardState.Add)
    }
}
