// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A row of the account card: a bold title and a line of text, with the row's control at the far end.
Item {
    id: row

    property string title
    property string text
    /// The control at the end of the row.
    default property alias control: end.data

    implicitHeight: Math.max(texts.implicitHeight, end.childrenRect.height) + 8

    Column {
        id: texts

        anchors { left: parent.left; right: end.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 3

        PlainText {
            width: parent.width
            text: row.title
            color: Theme.dashboard.text
            font: Theme.type.button
            wrapMode: Text.WordWrap
        }
        PlainText {
            width: parent.width
            text: row.text
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WrapAnywhere
        }
    }
    Item {
        id: end

        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: childrenRect.width
        height: childrenRect.height
    }
}
