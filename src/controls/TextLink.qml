// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// An in-app link with a label: plain text, or drawn as a button when it is a call to action. An arrow
// after the label points up and to the right.
LinkArea {
    id: link

    required property string label
    property bool arrow: false
    property bool callToAction: false
    property int textSize: 14
    property int minHeight: 0
    property color textColor: callToAction ? Theme.signIn.primaryButtonText : Theme.signIn.primaryButton

    readonly property int sidePadding: callToAction ? 18 : 0

    implicitWidth: label.implicitWidth + 2 * sidePadding
    implicitHeight: Math.max(minHeight, label.implicitHeight + (callToAction ? 22 : 8))
    Accessible.name: link.label

    // A call to action moves like the page's buttons.
    transform: Translate {
        y: link.callToAction && link.hovered ? -Theme.motion.buttonHoverRise : 0

        Behavior on y {
            NumberAnimation {
                duration: Theme.motion.buttonHoverDuration
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: link.callToAction
        radius: link.cornerRadius
        color: link.hovered ? Theme.signIn.primaryButtonHover : Theme.signIn.primaryButton

        Behavior on color {
            ColorAnimation {
                duration: Theme.motion.buttonHoverDuration
            }
        }
    }

    Row {
        id: label

        anchors.centerIn: parent
        spacing: 6

        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: link.label
            color: link.textColor
            font.family: Theme.textFace
            font.pixelSize: link.textSize
            font.weight: Font.DemiBold
            font.underline: !link.callToAction && link.hovered
        }
        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: link.arrow
            name: "arrowUpRight"
            size: link.textSize
            color: link.textColor
        }
    }
}
