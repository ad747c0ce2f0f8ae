// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The main button of the sign-in pages: filled in the primary colour, darker on hover, with an optional
// line icon after its label.
ButtonArea {
    id: control

    property string iconName

    implicitWidth: content.implicitWidth + 2 * 20
    implicitHeight: Math.max(Theme.signInLayout.submitMinHeight, content.implicitHeight + 2 * Theme.shapes.buttonPaddingVertical)
    opacity: enabled ? 1 : Theme.shapes.disabledOpacity

    transform: Translate {
        y: control.hovered && control.enabled ? -Theme.motion.buttonHoverRise : 0

        Behavior on y {
            NumberAnimation {
                duration: Theme.motion.buttonHoverDuration
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.signInLayout.submitRadius
        color: control.hovered && control.enabled ? Theme.signIn.primaryButtonHover : Theme.signIn.primaryButton

        Behavior on color {
            ColorAnimation {
                duration: Theme.motion.buttonHoverDuration
            }
        }

        FocusOutline {
            cornerRadius: parent.radius
            shown: control.visualFocus
        }
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: Theme.shapes.buttonIconSpacing

        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            color: Theme.signIn.primaryButtonText
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.submitTextSize
            font.weight: Font.DemiBold
        }
        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconName !== ""
            name: control.iconName
            size: 16
            color: Theme.signIn.primaryButtonText
        }
    }
}
