// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A numbered guide of the informational dialogs: each step a number, a bold title and a line.
Column {
    id: guide

    /// The steps in order, each { title, line }.
    property var steps: []

    spacing: 12

    Repeater {
        model: guide.steps

        Row {
            id: step

            required property var modelData
            required property int index

            width: guide.width
            spacing: 12
            Accessible.role: Accessible.ListItem
            Accessible.name: (index + 1) + ". " + modelData.title + ": " + modelData.line

            Rectangle {
                width: 26
                height: 26
                radius: 13
                color: Theme.dashboard.dialogSymbolTile

                PlainText {
                    anchors.centerIn: parent
                    text: step.index + 1
                    color: Theme.dashboard.accent
                    font: Theme.type.button
                }
            }
            Column {
                width: step.width - 26 - step.spacing
                spacing: 2

                PlainText {
                    width: parent.width
                    text: step.modelData.title
                    color: Theme.dashboard.text
                    font: Theme.type.button
                    wrapMode: Text.WordWrap
                }
                PlainText {
                    width: parent.width
                    text: step.modelData.line
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    lineHeight: Theme.type.runningTextLineHeight
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
