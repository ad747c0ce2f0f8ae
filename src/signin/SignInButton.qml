// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Templates as T
import Orvane

// The main button of the sign-in pages: filled in the primary colour, darker on hover, with an optional
// line icon after its label.
T.Button {
    id: control

    property string iconName

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.signInLayout.submitMinHeight, implicitContentHeight + topPadding + bottomPadding)
    topPadding: Theme.shapes.buttonPaddingVertical
    bottomPadding: Theme.shapes.buttonPaddingVertical
    leftPadding: 20
    rightPadding: 20
    spacing: Theme.shapes.buttonIconSpacing
    opacity: enabled ? 1 : Theme.shapes.disabledOpacity
    font.family: Theme.textFace
    font.pixelSize: Theme.signInLayout.submitTextSize
    font.weight: Font.DemiBold
    Accessible.name: text

    transform: Translate {
        y: control.hovered && control.enabled ? -Theme.motion.buttonHoverRise : 0

        Behavior on y {
            NumberAnimation {
                duration: Theme.motion.buttonHoverDuration
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        Row {
            id: content

            anchors.centerIn: parent
            spacing: control.spacing

            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: Theme.signIn.primaryButtonText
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

    background: Rectangle {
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
}
