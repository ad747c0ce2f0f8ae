// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// A page's search field: a search symbol, the text, and the hint naming the key that lands here. The page
// keeps the search text; every edit is handed to it through `edited`.
Rectangle {
    id: field

    property string text
    property string placeholder
    /// The field's accessible name.
    property string name
    readonly property alias input: input

    signal edited(string text)

    implicitHeight: input.implicitHeight + 2 * Theme.shapes.searchFieldPaddingVertical
    radius: Theme.shapes.searchFieldRadius
    color: Theme.dashboard.searchField
    border.width: 1
    border.color: Theme.dashboard.secondaryButtonBorder

    DashFocusRing {
        shown: input.activeFocus
        forField: true
        cornerRadius: Theme.shapes.searchFieldRadius
    }

    DashIcon {
        id: magnifier

        anchors { left: parent.left; leftMargin: Theme.shapes.searchFieldPaddingHorizontal; verticalCenter: parent.verticalCenter }
        name: "search"
        size: 14
        color: Theme.dashboard.mutedText
    }

    TextField {
        id: input

        anchors { left: magnifier.right; leftMargin: 8; right: hint.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        padding: 0
        background: null
        placeholderText: field.placeholder
        placeholderTextColor: Theme.dashboard.mutedText
        color: Theme.dashboard.text
        font.family: Theme.textFace
        font.pixelSize: Theme.textSize.running
        selectByMouse: true
        text: field.text
        Accessible.role: Accessible.EditableText
        Accessible.name: field.name
        onTextEdited: field.edited(text)
    }

    Rectangle {
        id: hint

        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: hintText.implicitWidth + 10
        height: 18
        radius: 5
        color: Theme.dashboard.tabGroup
        Accessible.ignored: true

        PlainText {
            id: hintText

            anchors.centerIn: parent
            text: SearchShortcut.hint
            color: Theme.dashboard.mutedText
            font.family: Theme.textFace
            font.pixelSize: Theme.textSize.small
        }
    }
}
