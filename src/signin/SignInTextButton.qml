// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Templates as T
import Orvane

// A button drawn as a link ("Forgot password?", "Back to sign in" and those below the form), with an
// optional line icon before its label.
T.Button {
    id: control

    property string iconName

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.signInLayout.linkButtonMinHeight, implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    spacing: 6
    opacity: enabled ? 1 : Theme.shapes.disabledOpacity
    font.family: Theme.textFace
    font.pixelSize: Theme.signInLayout.linkButtonTextSize
    font.weight: Font.DemiBold
    Accessible.name: text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Row {
        spacing: control.spacing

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
            font.family: control.font.family
            font.pixelSize: control.font.pixelSize
            font.weight: control.font.weight
            font.underline: control.hovered && control.enabled
        }
    }

    background: Item {
        FocusOutline {
            cornerRadius: 2
            shown: control.visualFocus
        }
    }
}
