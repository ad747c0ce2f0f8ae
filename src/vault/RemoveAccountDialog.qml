// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The remove-account dialog's body: what removing means, the error of a failed attempt, and the button.
Column {
    id: body

    required property DashboardState state
    required property AccountsPage page

    spacing: 18

    PlainText {
        visible: text !== ""
        width: parent.width
        text: body.page.removeText
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.WordWrap
    }

    DashAlert {
        width: parent.width
        text: body.state.navigation.dialogError
    }

    DashButton {
        width: parent.width
        look: DashButton.Look.Danger
        text: qsTr("Remove account")
        enabled: body.page.canRemove
        onClicked: body.page.removeDialogAccount()
    }
}
