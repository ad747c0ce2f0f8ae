// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// A labelled text field of the dashboard's forms. While `prompt` is set, a bubble under the field asks for it.
Column {
    id: field

    property string label
    property string text
    property string placeholder
    property int maximumLength: 32767
    property bool masked: false
    property bool readOnly: false
    property string prompt
    readonly property alias input: input

    signal edited(string text)
    signal submitted()

    // Typing replaces the input's own text, so `text` is handed on by hand: the owner may change it later (a
    // form that empties after it was sent), and the input must follow.
    onTextChanged: if (input.text !== text) input.text = text

    spacing: 6

    PlainText {
        text: field.label
        color: Theme.dashboard.text
        font: Theme.type.button
        Accessible.ignored: true
    }

    TextField {
        id: input

        width: parent.width
        padding: Theme.shapes.dialogFieldPadding
        Component.onCompleted: text = field.text
        placeholderText: field.placeholder
        placeholderTextColor: Theme.dashboard.mutedText
        maximumLength: field.maximumLength
        readOnly: field.readOnly
        echoMode: field.masked ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        // No autofill, suggestions or spelling help: these fields hold account names and secrets. A masked
        // one also asks the input method not to show what is typed.
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                          | (field.masked ? Qt.ImhHiddenText : 0)
        color: Theme.dashboard.text
        opacity: enabled ? 1 : Theme.shapes.disabledOpacity
        font.family: Theme.textFace
        font.pixelSize: Theme.shapes.dialogFieldTextSize
        selectByMouse: true
        Accessible.role: Accessible.EditableText
        // The echo mode marks a masked field as a password edit, and Qt then withholds its name from screen
        // readers, which announce its description instead: a masked field's label goes there too. The text
        // field puts its placeholder there whenever a screen reader connects, so it is set again after that.
        readonly property string spokenDescription: field.masked ? field.label : ""
        Accessible.name: field.label
        Accessible.description: spokenDescription
        Accessible.onDescriptionChanged: Accessible.description = spokenDescription
        onSpokenDescriptionChanged: Accessible.description = spokenDescription
        onTextEdited: field.edited(text)
        onAccepted: field.submitted()

        background: Rectangle {
            radius: Theme.shapes.dialogFieldRadius
            color: Theme.dashboard.dialog
            border.width: 1
            border.color: Theme.dashboard.dialogFieldBorder

            DashFocusRing {
                shown: input.activeFocus
                forField: true
                cornerRadius: Theme.shapes.dialogFieldRadius
            }
        }
    }

    Rectangle {
        visible: field.prompt !== ""
        width: promptText.implicitWidth + 20
        height: promptText.implicitHeight + 12
        radius: 6
        color: Theme.dashboard.toast
        Accessible.role: Accessible.AlertMessage
        Accessible.name: field.prompt

        PlainText {
            id: promptText

            anchors.centerIn: parent
            text: field.prompt
            color: Theme.dashboard.toastText
            font: Theme.type.runningText
        }
    }
}
