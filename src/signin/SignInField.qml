// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A labelled text field of the sign-in form. When a rule stops the form, its prompt appears in a bubble
// just under the field, the way a browser shows it, and is announced. The bubble takes its place in the
// field, so a prompt of any length pushes down what follows.
Item {
    id: field

    required property string label
    property string value
    property string prompt
    property string hint
    property string placeholder
    property bool hidden: false
    property int inputHints: Qt.ImhNone
    readonly property alias input: input

    signal edited(string text)
    signal submitted

    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: parent.width
        spacing: 8

        PlainText {
            text: field.label
            color: Theme.signIn.text
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.fieldLabelTextSize
            font.weight: Font.DemiBold
        }

        TextInput {
            id: input

            width: parent.width
            height: Math.max(Theme.signInLayout.fieldMinHeight, contentHeight + topPadding + bottomPadding)
            leftPadding: 14
            rightPadding: 14
            verticalAlignment: TextInput.AlignVCenter
            activeFocusOnTab: true
            text: field.value
            color: Theme.signIn.fieldText
            selectionColor: Theme.signIn.noticeBackground
            selectedTextColor: Theme.signIn.fieldText
            selectByMouse: true
            echoMode: field.hidden ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            inputMethodHints: field.inputHints | (field.hidden ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone)
            opacity: enabled ? 1 : Theme.shapes.disabledOpacity
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.fieldTextSize
            // Qt withholds the name of a password field from screen readers; they announce its description,
            // so a hidden field's label leads it.
            Accessible.name: field.label
            Accessible.description: field.hidden ? [field.label, field.prompt].filter(Boolean).join(". ") : field.prompt
            onTextEdited: field.edited(text)
            onAccepted: field.submitted()

            // An example of what the field takes, until something is typed; the label is what is read out.
            PlainText {
                x: input.leftPadding
                width: input.width - input.leftPadding - input.rightPadding
                height: input.height
                verticalAlignment: Text.AlignVCenter
                visible: field.placeholder !== "" && input.length === 0 && input.preeditText === ""
                text: field.placeholder
                color: Theme.signIn.placeholderText
                font: input.font
                Accessible.ignored: true
            }
            // Under the text, the way a text field of Qt's controls lays its background.
            Rectangle {
                z: -1
                anchors.fill: parent
                radius: Theme.signInLayout.fieldRadius
                color: Theme.signIn.fieldBackground
                border.width: 1
                border.color: Theme.signIn.fieldBorder

                FocusOutline {
                    cornerRadius: parent.radius
                    shown: input.activeFocus
                }
            }
        }

        Item {
            visible: field.prompt !== ""
            width: parent.width
            height: bubble.y + bubble.height

            Rectangle {
                id: bubble

                x: 8
                // Room above for its point.
                y: 2
                width: Math.min(promptText.implicitWidth + 48, field.width - 8)
                height: bubbleRow.implicitHeight + 18
                radius: 4
                color: Theme.signIn.prompt
                border.width: 1
                border.color: Theme.signIn.fieldBorder
                Accessible.role: Accessible.AlertMessage
                Accessible.name: field.prompt

                // The bubble's point, towards the field.
                Rectangle {
                    x: 18
                    y: -5
                    width: 10
                    height: 10
                    rotation: 45
                    color: Theme.signIn.prompt
                    border.width: 1
                    border.color: Theme.signIn.fieldBorder
                }
                Rectangle {
                    x: 14
                    y: 1
                    width: 18
                    height: 6
                    color: Theme.signIn.prompt
                }

                Row {
                    id: bubbleRow

                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    spacing: 8

                    LineIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "alert"
                        size: 16
                        color: Theme.signIn.primaryButton
                    }
                    PlainText {
                        id: promptText

                        anchors.verticalCenter: parent.verticalCenter
                        width: bubble.width - 48
                        text: field.prompt
                        wrapMode: Text.Wrap
                        color: Theme.signIn.text
                        font.family: Theme.textFace
                        font.pixelSize: Theme.signInLayout.fieldNoteTextSize
                    }
                }
            }
        }

        PlainText {
            visible: field.hint !== ""
            width: parent.width
            text: field.hint
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            wrapMode: Text.Wrap
            color: Theme.signIn.text
            opacity: 0.72
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.fieldNoteTextSize
        }
    }
}
