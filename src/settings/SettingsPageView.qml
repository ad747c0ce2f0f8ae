// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The Settings page: the account and session controls, where Orvane runs, and the legal pages.
ScrollingPage {
    id: page

    SettingsCard {
        width: parent.width
        title: qsTr("Account & security")

        SettingsRow {
            width: parent.width
            title: qsTr("Email authentication")
            text: page.state.email

            DashButton {
                look: DashButton.Look.Secondary
                text: qsTr("Switch account")
                onClicked: page.state.switchAccount()
            }
        }
        SettingsRow {
            width: parent.width
            title: qsTr("Hide verification codes")
            text: qsTr("Keep codes out of sight while you share your screen.")

            HideCodesSwitch {
                state: page.state
            }
        }
        SettingsRow {
            width: parent.width
            //: Heading: the signed-in session on this device.
            title: qsTr("Session")
            text: qsTr("Sign out when you finish, especially on a shared device.")

            DashButton {
                look: DashButton.Look.Secondary
                text: qsTr("Sign out")
                onClicked: page.state.signOutNow()
            }
        }
        SettingsRow {
            width: parent.width
            title: qsTr("Delete account")
            text: qsTr("Permanently removes your vault, shared access and sign-in.")

            DashButton {
                look: DashButton.Look.Danger
                text: qsTr("Delete account")
                onClicked: page.state.navigation.openDialog(Navigation.AccountDeletion)
            }
        }
    }

    SettingsCard {
        width: parent.width
        title: qsTr("Wherever you work")
        text: qsTr("One vault, across desktop and mobile.")

        Repeater {
            model: [
                { icon: "monitor", name: qsTr("Desktop"), line: qsTr("Orvane for your computer") },
                { icon: "phone", name: qsTr("Mobile"), line: qsTr("Orvane for your phone and tablet") }
            ]

            Row {
                required property var modelData

                spacing: 12

                Rectangle {
                    width: 36
                    height: 36
                    radius: 10
                    color: Theme.dashboard.activityBadge

                    DashIcon {
                        anchors.centerIn: parent
                        name: modelData.icon
                        size: 18
                        color: Theme.dashboard.activityBadgeIcon
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    PlainText {
                        text: modelData.name
                        color: Theme.dashboard.text
                        font: Theme.type.button
                    }
                    PlainText {
                        text: modelData.line
                        color: Theme.dashboard.mutedText
                        font.family: Theme.textFace
                        font.pixelSize: Theme.textSize.running
                    }
                }
            }
        }
        PlainText {
            width: parent.width
            text: qsTr("Use the same verified account on your other Orvane devices.")
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
    }

    SettingsCard {
        width: parent.width
        title: qsTr("Privacy & terms")
        text: qsTr("What Orvane stores, how it is protected, and where to get help.")

        Flow {
            width: parent.width
            spacing: 10

            Repeater {
                model: DesktopHost.legalLinks

                DashButton {
                    required property var modelData

                    look: DashButton.Look.Secondary
                    text: modelData.label
                    iconName: "arrowUpRight"
                    iconAfter: true
                    // A page that cannot be opened is left alone without a word.
                    onClicked: DesktopHost.activateExternalLink(modelData.url)
                }
            }
        }
    }
}
