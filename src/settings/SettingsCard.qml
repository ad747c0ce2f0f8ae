// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A card of the Settings page: its title, an optional line under it, then the card's own content.
Rectangle {
    id: card

    property string title
    property string text
    default property alias content: slot.data

    implicitHeight: column.implicitHeight + 48
    radius: Theme.shapes.cardRadius
    color: Theme.dashboard.card
    border.width: 1
    border.color: Theme.dashboard.cardBorder
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Column {
        id: column

        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 18

        Column {
            width: parent.width
            spacing: 6

            PlainText {
                width: parent.width
                text: card.title
                color: Theme.dashboard.text
                font: Theme.type.cardTitle
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PlainText {
                visible: text !== ""
                width: parent.width
                text: card.text
                color: Theme.dashboard.mutedText
                font: Theme.type.runningText
                wrapMode: Text.WordWrap
            }
        }
        Column {
            id: slot

            width: parent.width
            spacing: 16
        }
    }
}
