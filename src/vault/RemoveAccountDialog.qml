// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The remove-account dialog's body: what removing means, the error of a failed attempt, and the button.
Column {
    id: body

    required property DashboardState state
    required property AccountsPage page

    spacing: 18

    Text {
        visible: text !== ""
        width: parent.width
        text: body.page.removeText
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.WordWrap
    }

    Rectangle {
        visible: body.state.dialogError !== ""
        width: parent.width
        height: error.implicitHeight + 20
        radius: 8
        color: Theme.dashboard.errorBackground
        border.width: 1
        border.color: Theme.dashboard.errorBorder
        Accessible.role: Accessible.AlertMessage
        Accessible.name: body.state.dialogError

        Text {
            id: error

            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
            text: body.state.dialogError
            color: Theme.dashboard.errorText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
    }

    DashButton {
        width: parent.width
        look: DashButton.Look.Danger
        text: "Remove account"
        enabled: body.page.canRemove
        onClicked: body.page.removeDialogAccount()
    }
}
