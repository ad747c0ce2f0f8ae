// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The manage dialog an account card opens: the account's login, then the ways to its credentials, its access
// and, for the person's own account, its removal.
Column {
    id: body

    required property DashboardState state
    required property string accountId

    spacing: 14

    ManageDialog {
        id: dialog

        state: body.state
        accountId: body.accountId
    }

    PlainText {
        width: parent.width
        text: dialog.available ? dialog.login : qsTr("This account is no longer available.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        wrapMode: Text.WrapAnywhere
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    DashButton {
        visible: dialog.credentialsButtonText !== ""
        width: parent.width
        look: DashButton.Look.Secondary
        iconName: "key"
        text: dialog.credentialsButtonText
        onClicked: dialog.openCredentials()
    }
    DashButton {
        visible: dialog.available
        width: parent.width
        look: DashButton.Look.Secondary
        iconName: "people"
        text: dialog.accessButtonText
        onClicked: dialog.openAccess()
    }
    PlainText {
        visible: dialog.ownAccount
        width: parent.width
        text: qsTr("Removing this account also revokes shared access. Keep a recovery method with the original platform.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.WordWrap
    }
    DashButton {
        visible: dialog.ownAccount
        width: parent.width
        look: DashButton.Look.Danger
        iconName: "bin"
        text: qsTr("Remove account")
        onClicked: dialog.openRemoval()
    }
}
