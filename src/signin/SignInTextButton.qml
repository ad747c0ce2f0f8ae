// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A button drawn as a link ("Forgot password?", "Back to sign in" and those below the form), with an
// optional line icon before its label.
ButtonArea {
    id: control

    property string iconName

    implicitWidth: content.implicitWidth
    implicitHeight: Math.max(Theme.signInLayout.linkButtonMinHeight, content.implicitHeight)
    opacity: enabled ? 1 : Theme.shapes.disabledOpacity

    FocusOutline {
        cornerRadius: 2
        shown: control.visualFocus
    }

    Row {
        id: content

        height: parent.height
        spacing: 6

        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconName !== ""
            name: control.iconName
            size: 14
            color: Theme.signIn.primaryButton
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            color: Theme.signIn.primaryButton
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.linkButtonTextSize
            font.weight: Font.DemiBold
            font.underline: control.hovered && control.enabled
        }
    }
}
