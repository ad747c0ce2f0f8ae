// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The error box (an alert) or the notice box (a status) of the sign-in form. Each appearance is a new
// item, so assistive technology announces every message.
Rectangle {
    id: box

    required property string message
    property bool alert: false

    implicitHeight: messageText.implicitHeight + 24
    radius: Theme.signInLayout.fieldRadius
    color: alert ? Theme.signIn.errorBackground : Theme.signIn.noticeBackground
    Accessible.role: alert ? Accessible.AlertMessage : Accessible.StatusBar
    Accessible.name: message

    ErrorText {
        id: messageText

        x: 14
        y: 12
        width: parent.width - 28
        text: box.message
        color: box.alert ? Theme.signIn.errorText : Theme.signIn.noticeText
        lineHeight: 1.3
        font.family: Theme.textFace
        font.pixelSize: Theme.signInLayout.messageTextSize
        font.weight: Font.Medium
    }
}
