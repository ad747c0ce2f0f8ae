// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The top of every page: the caption, the page's title and subtitle, and the page's own action button when
// it has one.
Item {
    id: heading

    property string title
    property string subtitle
    /// The action button's label and symbol; no button while the label is empty.
    property string actionText
    property string actionIcon

    signal actionClicked()

    implicitHeight: Math.max(texts.implicitHeight, addButton.visible ? addButton.implicitHeight : 0)

    Column {
        id: texts

        anchors { left: parent.left; right: addButton.visible ? addButton.left : parent.right; rightMargin: 16 }
        spacing: 6

        PlainText {
            text: qsTr("YOUR DIGITAL KEYS, IN ONE PLACE")
            color: Theme.dashboard.accent
            font: Theme.type.caption
        }
        PlainText {
            width: parent.width
            text: heading.title
            color: Theme.dashboard.text
            font: Theme.type.pageTitle
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        PlainText {
            width: parent.width
            text: heading.subtitle
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
    }

    DashButton {
        id: addButton

        visible: heading.actionText !== ""
        anchors { right: parent.right; bottom: texts.bottom }
        iconName: heading.actionIcon
        text: heading.actionText
        onClicked: heading.actionClicked()
    }
}
