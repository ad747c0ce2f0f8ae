// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The add dialog's message: shown while there is one, announced as an alert.
Rectangle {
    id: alert

    property string text

    visible: text !== ""
    implicitHeight: message.implicitHeight + 20
    radius: 8
    color: Theme.dashboard.errorBackground
    border.width: 1
    border.color: Theme.dashboard.errorBorder
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    ErrorText {
        id: message

        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
        text: alert.text
        color: Theme.dashboard.errorText
        font: Theme.type.runningText
    }
}
