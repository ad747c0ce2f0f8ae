// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A labelled button of the dashboard in one of its three looks: primary (filled), secondary (white with a
// border) or danger. It rises a pixel on hover; disabled it fades to 60 %.
DashButtonBase {
    id: control

    enum Look { Primary, Secondary, Danger }

    property int look: DashButton.Look.Primary
    property string iconName
    property bool iconAfter: false

    readonly property color fill: look === DashButton.Look.Primary ? Theme.dashboard.primaryButton
                                  : look === DashButton.Look.Danger ? Theme.dashboard.dangerButton
                                  : Theme.dashboard.secondaryButton
    readonly property color ink: look === DashButton.Look.Primary ? Theme.dashboard.primaryButtonText
                                 : look === DashButton.Look.Danger ? Theme.dashboard.dangerButtonText
                                 : Theme.dashboard.text

    topPadding: Theme.shapes.buttonPaddingVertical
    bottomPadding: Theme.shapes.buttonPaddingVertical
    leftPadding: Theme.shapes.buttonPaddingHorizontal
    rightPadding: Theme.shapes.buttonPaddingHorizontal
    spacing: Theme.shapes.buttonIconSpacing
    opacity: enabled ? 1 : Theme.shapes.disabledOpacity
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    transform: Translate {
        y: control.hovered && control.enabled ? -Theme.motion.buttonHoverRise : 0
        Behavior on y {
            NumberAnimation { duration: Theme.motion.buttonHoverDuration }
        }
    }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.WaitCursor
    }

    background: Rectangle {
        radius: Theme.shapes.buttonRadius
        color: control.hovered && control.enabled ? Qt.darker(control.fill, 1.06) : control.fill
        border.width: control.look === DashButton.Look.Secondary ? 1 : 0
        border.color: Theme.dashboard.secondaryButtonBorder

        Behavior on color {
            ColorAnimation { duration: Theme.motion.buttonHoverDuration }
        }
        DashFocusRing {
            shown: control.visualFocus
            cornerRadius: Theme.shapes.buttonRadius
        }
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            id: label

            anchors.centerIn: parent
            spacing: control.spacing
            layoutDirection: control.iconAfter ? Qt.RightToLeft : Qt.LeftToRight

            DashIcon {
                visible: control.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: control.iconName
                size: 14
                color: control.ink
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: Theme.type.button
                color: control.ink
            }
        }
    }
}
