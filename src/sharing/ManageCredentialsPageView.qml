// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The Manage credentials page: the searchable grid of accounts, or the account chosen from it with its
// credentials (or, for a shared account without them, its access panel).
ScrollingPage {
    id: view

    readonly property ManageCredentialsPage page: ManageCredentialsPage {
        state: view.state
    }

    function focusSearch() {
        if (!search.visible)
            return;
        search.input.forceActiveFocus(Qt.ShortcutFocusReason);
        showFocus();
    }

    Column {
        id: list

        visible: !view.page.selected
        width: parent.width
        spacing: 20

        PlainText {
            width: parent.width
            text: qsTr("Choose an account to manage its encrypted login details. Shared credentials are read-only; request access from the owner when you need it.")
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            lineHeight: Theme.type.runningTextLineHeight
            wrapMode: Text.WordWrap
        }

        DashSearchField {
            id: search

            width: Math.min(parent.width, view.metrics.searchMaxWidth)
            text: view.page.searchText
            placeholder: qsTr("Search credentials…")
            name: qsTr("Search credentials")
            onEdited: (text) => view.page.searchText = text
        }

        PlainText {
            visible: text !== ""
            width: parent.width
            text: view.page.listStatus
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Grid {
            id: grid

            readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

            visible: cards.count > 0
            width: parent.width
            columns: view.metrics.singleColumn ? 1 : 2
            columnSpacing: view.metrics.gridGap
            rowSpacing: view.metrics.gridGap

            Repeater {
                id: cards

                model: view.page.cards

                CredentialsCard {
                    required property string accountId

                    width: grid.cellWidth
                    onClicked: view.page.select(accountId)
                }
            }
        }

        Rectangle {
            visible: view.page.vaultEmpty
            width: parent.width
            implicitHeight: emptyColumn.implicitHeight + 48
            radius: Theme.shapes.cardRadius
            color: Theme.dashboard.card
            border.width: 1
            border.color: Theme.dashboard.cardBorder

            Column {
                id: emptyColumn

                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 24 }
                spacing: 16

                PlainText {
                    width: parent.width
                    text: qsTr("Add an authenticator account before saving credentials.")
                    color: Theme.dashboard.text
                    font: Theme.type.runningText
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                DashButton {
                    text: qsTr("Go to accounts")
                    onClicked: view.page.goToAccounts()
                }
            }
        }
    }

    Column {
        visible: view.page.selected
        width: parent.width
        spacing: 20

        DashTextButton {
            text: qsTr("All credentials")
            iconName: "arrowLeft"
            onClicked: view.page.showAll()
        }

        Item {
            visible: view.page.selectedInList
            width: parent.width
            implicitHeight: Math.max(heading.implicitHeight, role.implicitHeight)

            Column {
                id: heading

                anchors { left: parent.left; right: role.left; rightMargin: 16 }
                spacing: 4

                PlainText {
                    width: parent.width
                    text: view.page.selectedName
                    color: Theme.dashboard.text
                    font: Theme.type.railHeading
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                PlainText {
                    width: parent.width
                    text: view.page.selectedLogin
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    elide: Text.ElideRight
                }
            }

            Rectangle {
                id: role

                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                implicitWidth: roleText.implicitWidth + 20
                implicitHeight: roleText.implicitHeight + 8
                radius: height / 2
                color: Theme.dashboard.chip

                PlainText {
                    id: roleText

                    anchors.centerIn: parent
                    text: view.page.selectedRole
                    color: Theme.dashboard.selectedTabText
                    font: Theme.type.chip
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Rectangle {
            visible: view.page.selectedInList
            width: parent.width
            implicitHeight: body.implicitHeight + 48
            radius: Theme.shapes.cardRadius
            color: Theme.dashboard.card
            border.width: 1
            border.color: Theme.dashboard.cardBorder

            Column {
                id: body

                x: 24
                y: 24
                width: parent.width - 48
                spacing: 20

                // A fresh panel for each account shown: the page names the account only while its panel is
                // to stay, so a change of account or of what the person may see makes a new one.
                Repeater {
                    model: view.page.credentialsPanelFor

                    Column {
                        id: credentialsBody

                        required property string modelData

                        width: body.width
                        spacing: 20

                        CredentialsPanelView {
                            width: parent.width
                            state: view.state
                            accountId: credentialsBody.modelData
                        }
                        DashButton {
                            width: parent.width
                            look: DashButton.Look.Secondary
                            iconName: "people"
                            text: qsTr("Manage shared access and requests")
                            onClicked: view.page.manageSharing()
                        }
                    }
                }
                Repeater {
                    model: view.page.accessPanelFor

                    AccessPanelView {
                        required property string modelData

                        width: body.width
                        state: view.state
                        accountId: modelData
                    }
                }
            }
        }

        Rectangle {
            visible: view.page.selectedStatus !== ""
            width: parent.width
            implicitHeight: status.implicitHeight + 48
            radius: Theme.shapes.cardRadius
            color: Theme.dashboard.card
            border.width: 1
            border.color: Theme.dashboard.cardBorder

            PlainText {
                id: status

                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 24 }
                text: view.page.selectedStatus
                color: Theme.dashboard.mutedText
                font: Theme.type.runningText
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
