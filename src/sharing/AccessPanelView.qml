// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// Who has an account and what they may see: for the owner the credential requests, the members with their
// levels and the form that adds a person; for a member their level and the request for the credentials.
// Every control waits while an action runs.
Column {
    id: view

    required property DashboardState state
    required property string accountId
    readonly property AccessPanel panel: panel

    spacing: 16

    AccessPanel {
        id: panel

        state: view.state
        accountId: view.accountId
    }

    PlainText {
        visible: !panel.available
        width: parent.width
        text: qsTr("This account is no longer available.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Column {
        visible: panel.available
        width: parent.width
        spacing: 16

        Column {
            width: parent.width
            spacing: 6

            PlainText {
                width: parent.width
                text: panel.ownerLine
                color: Theme.dashboard.text
                font: Theme.type.cardTitle
                elide: Text.ElideMiddle
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PlainText {
                width: parent.width
                text: qsTr("Shared access is read-only. Only the owner can add, edit, remove, or share this account’s content.")
                color: Theme.dashboard.mutedText
                font: Theme.type.runningText
                lineHeight: Theme.type.runningTextLineHeight
                wrapMode: Text.WordWrap
            }
        }

        DashAlert {
            width: parent.width
            text: panel.error
        }

        // A member's own view.
        Column {
            visible: panel.memberView
            width: parent.width
            spacing: 12

            PlainText {
                text: panel.memberLevel
                color: Theme.dashboard.text
                font: Theme.type.cardTitle
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            DashButton {
                visible: panel.canViewCredentials
                width: parent.width
                look: DashButton.Look.Secondary
                iconName: "key"
                text: qsTr("View credentials")
                enabled: !panel.busy
                onClicked: panel.openCredentials()
            }
            PlainText {
                visible: !panel.canViewCredentials
                width: parent.width
                text: qsTr("Need the login details? Request credential access from the owner.")
                color: Theme.dashboard.mutedText
                font: Theme.type.runningText
                wrapMode: Text.WordWrap
            }
            DashButton {
                visible: !panel.canViewCredentials
                width: parent.width
                text: panel.requestButtonText
                enabled: !panel.busy && !panel.requestPending
                onClicked: panel.requestCredentials()
            }
        }

        // The owner's view.
        Column {
            visible: !panel.memberView
            width: parent.width
            spacing: 16

            Column {
                visible: requestList.count > 0
                width: parent.width
                spacing: 10

                PlainText {
                    text: qsTr("Credential requests")
                    color: Theme.dashboard.text
                    font: Theme.type.cardTitle
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Row {
                    visible: !panel.hasCredentials
                    width: parent.width
                    spacing: 0

                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Save credentials before approving a request. ")
                        color: Theme.dashboard.mutedText
                        font: Theme.type.runningText
                    }
                    DashTextButton {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Add credentials")
                        iconName: "key"
                        enabled: !panel.busy
                        onClicked: panel.openCredentials()
                    }
                }
                Repeater {
                    id: requestList

                    model: panel.requests

                    Rectangle {
                        required property string email

                        width: parent.width
                        height: requestRow.implicitHeight + 24
                        radius: 10
                        color: Theme.dashboard.pendingNotice
                        Accessible.role: Accessible.Grouping
                        Accessible.name: email

                        Item {
                            id: requestRow

                            anchors { fill: parent; margins: 12 }
                            implicitHeight: Math.max(requestText.implicitHeight, decisions.implicitHeight)

                            Column {
                                id: requestText

                                anchors { left: parent.left; right: decisions.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                                spacing: 2

                                PlainText {
                                    width: parent.width
                                    text: email
                                    color: Theme.dashboard.text
                                    font: Theme.type.cardTitle
                                    elide: Text.ElideMiddle
                                }
                                PlainText {
                                    width: parent.width
                                    text: qsTr("Requests read-only access to credentials.")
                                    color: Theme.dashboard.mutedText
                                    font: Theme.type.runningText
                                    wrapMode: Text.WordWrap
                                }
                            }
                            Row {
                                id: decisions

                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 8

                                DashButton {
                                    text: qsTr("Approve")
                                    enabled: !panel.busy && panel.hasCredentials
                                    onClicked: panel.decide(email, true)
                                }
                                DashButton {
                                    look: DashButton.Look.Secondary
                                    text: qsTr("Decline")
                                    enabled: !panel.busy
                                    onClicked: panel.decide(email, false)
                                }
                            }
                        }
                    }
                }
            }

            Repeater {
                model: panel.members

                Item {
                    id: memberRow

                    required property string email
                    required property int levelIndex

                    width: parent.width
                    implicitHeight: Math.max(memberText.implicitHeight, memberControls.implicitHeight)
                    Accessible.role: Accessible.Grouping
                    Accessible.name: email

                    Column {
                        id: memberText

                        anchors { left: parent.left; right: memberControls.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 2

                        PlainText {
                            width: parent.width
                            text: memberRow.email
                            color: Theme.dashboard.text
                            font: Theme.type.cardTitle
                            elide: Text.ElideMiddle
                        }
                        PlainText {
                            text: qsTr("Read-only")
                            color: Theme.dashboard.chipText
                            font: Theme.type.chip
                        }
                    }
                    Row {
                        id: memberControls

                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 8

                        DashSelect {
                            model: panel.levelLabels
                            shownIndex: memberRow.levelIndex
                            optionEnabled: [true, panel.hasCredentials]
                            accessibleName: qsTr("Access for %1").arg(memberRow.email)
                            enabled: !panel.busy
                            onChosen: index => panel.changeLevel(memberRow.email, index)
                        }
                        DashButton {
                            look: DashButton.Look.Secondary
                            text: qsTr("Revoke access")
                            enabled: !panel.busy
                            onClicked: panel.revoke(memberRow.email)
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 12

                DashField {
                    width: parent.width
                    label: qsTr("Add a person")
                    placeholder: qsTr("alex@yourcompany.com")
                    text: panel.newAddress
                    maximumLength: panel.addressLimit
                    prompt: panel.newAddressPrompt
                    enabled: !panel.busy
                    input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    onEdited: text => panel.newAddress = text
                    onSubmitted: panel.shareWithNewPerson()
                }
                Column {
                    width: parent.width
                    spacing: 6

                    PlainText {
                        //: Button: gives the typed person access to this account.
                        text: qsTr("Share")
                        color: Theme.dashboard.text
                        font: Theme.type.button
                        Accessible.ignored: true
                    }
                    DashSelect {
                        width: parent.width
                        model: panel.levelLabels
                        shownIndex: panel.newLevelIndex
                        optionEnabled: [true, panel.hasCredentials]
                        //: Button: gives the typed person access to this account.
                        accessibleName: qsTr("Share")
                        enabled: !panel.busy
                        onChosen: index => panel.newLevelIndex = index
                    }
                }
                PlainText {
                    visible: !panel.hasCredentials
                    width: parent.width
                    text: qsTr("Add credentials to enable sharing both.")
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    wrapMode: Text.WordWrap
                }
                DashButton {
                    width: parent.width
                    iconName: "people"
                    text: qsTr("Share read-only access")
                    enabled: !panel.busy
                    onClicked: panel.shareWithNewPerson()
                }
                PlainText {
                    width: parent.width
                    text: qsTr("Recipients sign in with their verified email. Requests appear here for your approval; no email is sent.")
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    lineHeight: Theme.type.runningTextLineHeight
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
