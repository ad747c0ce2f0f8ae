// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Orvane

// One account's stored login details: the form for its owner, the same fields read-only for a member, and the
// owner's removal section. The view makes a new one for each account shown.
Column {
    id: view

    required property DashboardState state
    required property string accountId

    readonly property CredentialsPanel panel: CredentialsPanel {
        state: view.state
        accountId: view.accountId
    }

    // A shown password is masked again whenever the window loses the keyboard or leaves the screen.
    readonly property bool windowActive: Window.active
    readonly property int windowVisibility: Window.visibility
    onWindowActiveChanged: {
        if (!windowActive)
            panel.hidePassword();
    }
    onWindowVisibilityChanged: {
        if (windowVisibility === Window.Hidden || windowVisibility === Window.Minimized)
            panel.hidePassword();
    }

    spacing: 16

    PlainText {
        width: parent.width
        text: view.panel.introduction
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.WordWrap
    }

    DashAlert {
        width: parent.width
        text: view.panel.error
    }

    PlainText {
        visible: view.panel.loading
        text: qsTr("Loading credentials…")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    DashButton {
        visible: view.panel.loadFailed
        look: DashButton.Look.Secondary
        text: qsTr("Retry loading credentials")
        onClicked: view.panel.retry()
    }

    // Qt fills in nothing on its own, so the form has no autofill to switch off; every field still asks input
    // methods not to learn, predict or show what it holds.
    Column {
        id: form

        visible: view.panel.formShown
        enabled: !view.panel.busy
        width: parent.width
        spacing: 16
        Accessible.role: Accessible.Form
        Accessible.name: qsTr("Credentials")

        DashField {
            width: parent.width
            label: qsTr("Username or email")
            text: view.panel.username
            maximumLength: view.panel.usernameLimit
            readOnly: view.panel.readOnly
            onEdited: (text) => view.panel.username = text
        }

        DashField {
            width: parent.width
            label: qsTr("Password")
            text: view.panel.password
            maximumLength: view.panel.passwordLimit
            readOnly: view.panel.readOnly
            masked: !view.panel.passwordShown
            onEdited: (text) => view.panel.password = text
        }

        Row {
            spacing: 10

            DashButton {
                look: DashButton.Look.Secondary
                text: view.panel.passwordToggleText
                checked: view.panel.passwordShown
                Accessible.checkable: true
                Accessible.checked: view.panel.passwordShown
                onClicked: view.panel.togglePassword()
            }
            DashButton {
                look: DashButton.Look.Secondary
                iconName: "copy"
                text: qsTr("Copy password")
                enabled: view.panel.canCopy
                onClicked: view.panel.copyPassword()
            }
        }

        Column {
            width: parent.width
            spacing: 6

            PlainText {
                //: Heading of the free-text notes saved with a login.
                text: qsTr("Notes")
                color: Theme.dashboard.text
                font: Theme.type.button
                Accessible.ignored: true
            }

            // Four lines high whatever the notes hold; longer notes scroll inside the field, which keeps the
            // cursor in sight as one types. The field's box and focus ring lie outside the clipped text.
            Item {
                width: parent.width
                height: 4 * fontMetrics.height + notes.topPadding + notes.bottomPadding

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.shapes.dialogFieldRadius
                    color: Theme.dashboard.dialog
                    border.width: 1
                    border.color: Theme.dashboard.dialogFieldBorder

                    DashFocusRing {
                        shown: notes.activeFocus
                        forField: true
                        cornerRadius: Theme.shapes.dialogFieldRadius
                    }
                }

                Flickable {
                    id: notesScroller

                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick

                    ScrollBar.vertical: DashScrollBar {}

                    TextArea.flickable: TextArea {
                        id: notes

                        // Kept in step by hand rather than bound: the panel may keep only part of an edit that goes
                        // past the limit, and an edit it refuses whole changes nothing a binding would hear of.
                        function showPanelNotes() {
                            if (text === view.panel.notes)
                                return;
                            const cursor = Math.max(0, cursorPosition - (length - view.panel.notes.length));
                            text = view.panel.notes;
                            cursorPosition = Math.min(cursor, length);
                        }

                        padding: Theme.shapes.dialogFieldPadding
                        readOnly: view.panel.readOnly
                        wrapMode: TextEdit.Wrap
                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                        color: Theme.dashboard.text
                        font.family: Theme.textFace
                        font.pixelSize: Theme.shapes.dialogFieldTextSize
                        selectByMouse: true
                        background: null
                        Accessible.role: Accessible.EditableText
                        //: The free-text notes saved with a login.
                        Accessible.name: qsTr("Notes")
                        Component.onCompleted: showPanelNotes()
                        onTextChanged: {
                            view.panel.notes = text;
                            showPanelNotes();
                        }

                        Connections {
                            target: view.panel

                            function onFormChanged() {
                                notes.showPanelNotes();
                            }
                        }
                    }
                }

                FontMetrics {
                    id: fontMetrics

                    font: notes.font
                }
            }
        }

        DashButton {
            visible: !view.panel.readOnly
            width: parent.width
            text: view.panel.saveText
            onClicked: view.panel.saveForm()
        }
    }

    PlainText {
        visible: view.panel.readOnly
        width: parent.width
        text: qsTr("The owner manages these credentials and who can access them.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Column {
        visible: view.panel.removalShown
        width: parent.width
        spacing: 12

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.dashboard.hairline
        }
        PlainText {
            text: qsTr("Remove credentials")
            color: Theme.dashboard.text
            font: Theme.type.cardTitle
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DashButton {
            visible: !view.panel.confirmingRemoval
            width: parent.width
            look: DashButton.Look.Danger
            text: qsTr("Remove credentials")
            enabled: !view.panel.busy
            onClicked: view.panel.askToRemove()
        }
        PlainText {
            visible: view.panel.confirmingRemoval
            width: parent.width
            text: qsTr("Delete the saved credentials and revoke all credential access? Verification codes will remain.")
            color: Theme.dashboard.text
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            visible: view.panel.confirmingRemoval
            spacing: 10

            DashButton {
                look: DashButton.Look.Danger
                text: qsTr("Delete credentials")
                enabled: !view.panel.busy
                onClicked: view.panel.confirmRemoval()
            }
            DashButton {
                look: DashButton.Look.Secondary
                text: qsTr("Cancel")
                enabled: !view.panel.busy
                onClicked: view.panel.cancelRemoval()
            }
        }
    }
}
