// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The delete-account dialog's body: what deleting means, the password when the person signs in with one, the
// error of a failed attempt, and the two buttons.
Column {
    id: body

    required property DashboardState state

    spacing: 18

    AccountDeletion {
        id: deletion

        state: body.state
    }

    Text {
        width: parent.width
        text: qsTr("Deleting <b>%1</b> permanently removes every authenticator you added, revokes access you granted or received, and deletes your Orvane sign-in. This cannot be undone. It does not turn off two-factor authentication on the platforms themselves, so keep their recovery codes.")
              .arg(body.state.email.replace(/&/g, "&amp;").replace(/</g, "&lt;"))
        textFormat: Text.StyledText
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Deleting %1 permanently removes every authenticator you added, revokes access you granted or received, and deletes your Orvane sign-in. This cannot be undone. It does not turn off two-factor authentication on the platforms themselves, so keep their recovery codes.").arg(body.state.email)
    }

    DashField {
        visible: deletion.needsPassword
        width: parent.width
        label: qsTr("Confirm your password")
        masked: true
        text: deletion.password
        onEdited: text => deletion.password = text
        onSubmitted: deletion.submit()
    }

    DashAlert {
        width: parent.width
        text: body.state.navigation.dialogError
    }

    Column {
        width: parent.width
        spacing: 8

        DashButton {
            width: parent.width
            look: DashButton.Look.Danger
            iconName: "bin"
            text: body.state.navigation.busy ? qsTr("Deleting…") : qsTr("Delete my account")
            enabled: deletion.canSubmit
            onClicked: deletion.submit()
        }
        DashTextButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Keep my account")
            enabled: !body.state.navigation.busy
            onClicked: body.state.navigation.closeDialog()
        }
    }
}
