// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The add dialog's review form: back to scanning, what to check, the fields, the code settings, the message
// and "Save authenticator".
Column {
    id: review

    required property AddDialog dialog
    readonly property SetupFormModel form: dialog.form

    spacing: 16

    function focusFirstField() {
        name.input.forceActiveFocus(Qt.TabFocusReason);
    }

    function promptFor(field) {
        return form.missingField === field ? form.requiredPrompt : "";
    }

    // A required field left empty takes the keyboard focus with its prompt.
    Connections {
        target: review.form

        function onMissingFieldChanged() {
            const fields = { [SetupFormModel.Name]: name, [SetupFormModel.Login]: login,
                             [SetupFormModel.Secret]: secret };
            const missing = fields[review.form.missingField];
            if (missing)
                missing.input.forceActiveFocus();
        }
    }

    DashTextButton {
        iconName: "arrowLeft"
        text: qsTr("Scan another QR")
        enabled: !review.dialog.busy
        onClicked: review.dialog.scanAnother()
    }

    PlainText {
        width: parent.width
        text: review.dialog.reviewIntro
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.WordWrap
    }

    Rectangle {
        visible: review.dialog.fromQr
        width: parent.width
        height: 38
        radius: 8
        color: Theme.dashboard.pendingNotice
        Accessible.role: Accessible.StaticText
        Accessible.name: bandText.text

        Row {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8

            DashIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "check"
                size: 16
                color: Theme.dashboard.pendingNoticeText
            }
            PlainText {
                id: bandText

                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("QR read — ready for your review")
                color: Theme.dashboard.pendingNoticeText
                font: Theme.type.button
            }
        }
    }

    DashField {
        id: name

        property bool typing: false

        width: parent.width
        enabled: !review.dialog.busy
        label: qsTr("Service or platform")
        text: review.form.name
        placeholder: qsTr("e.g. Google, Microsoft, or your service")
        maximumLength: review.form.maxNameLength
        prompt: review.promptFor(SetupFormModel.Name)
        onEdited: text => {
            typing = true;
            review.form.name = text;
        }
        onSubmitted: review.dialog.submit()

        Connections {
            target: name.input

            function onActiveFocusChanged() {
                if (!name.input.activeFocus)
                    name.typing = false;
            }
        }

        Popup {
            id: suggestions

            y: name.input.y + name.input.height + 4
            width: name.width
            padding: 4
            visible: name.typing && name.input.activeFocus && review.form.nameSuggestions.length > 0
            closePolicy: Popup.CloseOnEscape
            focus: false

            background: Rectangle {
                radius: Theme.shapes.dialogFieldRadius
                color: Theme.dashboard.dialog
                border.width: 1
                border.color: Theme.dashboard.dialogFieldBorder
            }

            contentItem: Column {
                Repeater {
                    model: review.form.nameSuggestions

                    delegate: ItemDelegate {
                        required property string modelData

                        width: suggestions.availableWidth
                        text: modelData
                        font.family: Theme.textFace
                        font.pixelSize: Theme.shapes.dialogFieldTextSize
                        focusPolicy: Qt.NoFocus
                        Accessible.name: modelData
                        // The list ends first: the new name offers nothing, which takes this delegate away with it.
                        onClicked: {
                            name.typing = false;
                            review.form.name = modelData;
                        }
                    }
                }
            }
        }
    }

    DashField {
        id: login

        width: parent.width
        enabled: !review.dialog.busy
        label: qsTr("Username, email, or account label")
        text: review.form.login
        placeholder: review.form.loginPlaceholder
        maximumLength: review.form.maxLoginLength
        prompt: review.promptFor(SetupFormModel.Login)
        onEdited: text => review.form.login = text
        onSubmitted: review.dialog.submit()
    }

    DashField {
        id: secret

        width: parent.width
        enabled: !review.dialog.busy
        label: qsTr("Authenticator setup key")
        text: review.form.secret
        placeholder: qsTr("Base32 setup key")
        masked: true
        prompt: review.promptFor(SetupFormModel.Secret)
        onEdited: text => review.form.secret = text
        onSubmitted: review.dialog.submit()
    }

    Column {
        width: parent.width
        spacing: 6

        PlainText {
            //: The group an account is filed under (Work or Personal).
            text: qsTr("Collection")
            color: Theme.dashboard.text
            font: Theme.type.button
            Accessible.ignored: true
        }

        ComboBox {
            id: collection

            width: parent.width
            enabled: !review.dialog.busy
            model: review.form.categories
            currentIndex: Math.max(0, review.form.categories.indexOf(review.form.category))
            font.family: Theme.textFace
            font.pixelSize: Theme.shapes.dialogFieldTextSize
            Accessible.role: Accessible.ComboBox
            Accessible.name: qsTr("Collection")
            onActivated: index => review.form.category = review.form.categories[index]

            // Plain text rather than the style's read-only field, which a screen reader would meet as a
            // second, nameless text box inside the combo box.
            contentItem: PlainText {
                leftPadding: 12
                rightPadding: collection.indicator.width + 8
                text: collection.displayText
                font: collection.font
                color: Theme.dashboard.text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Accessible.ignored: true
            }

            background: Rectangle {
                implicitHeight: 40
                radius: Theme.shapes.dialogFieldRadius
                color: Theme.dashboard.dialog
                border.width: 1
                border.color: Theme.dashboard.dialogFieldBorder

                DashFocusRing {
                    shown: collection.visualFocus
                    forField: true
                    cornerRadius: Theme.shapes.dialogFieldRadius
                }
            }
        }
    }

    PlainText {
        text: qsTr("TOTP · SHA-1 · 6 digits · every 30 seconds")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
    }

    Text {
        width: parent.width
        visible: text !== ""
        text: review.dialog.duplicateNotice
        color: Theme.dashboard.pendingNoticeText
        font: Theme.type.runningText
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    DashAlert {
        width: parent.width
        text: review.dialog.error
    }

    DashButton {
        width: parent.width
        text: review.dialog.saveButtonText
        iconName: "arrowRight"
        iconAfter: true
        enabled: !review.dialog.busy
        onClicked: review.dialog.submit()
    }
}
