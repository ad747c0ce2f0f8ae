// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The on/off switch of "Hide verification codes". It shows the dashboard's value and flips it on each press;
// it keeps no state of its own, so it can never disagree with the Accounts page.
AbstractButton {
    id: toggle

    required property DashboardState state

    implicitWidth: 44
    implicitHeight: 24
    focusPolicy: Qt.StrongFocus
    checkable: true
    checked: state.hideCodes
    // A checkable button, which assistive technology is told is a check box that is on or off.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Hide verification codes")
    Accessible.checkable: true
    Accessible.checked: checked
    onToggled: {
        state.hideCodes = checked;
        // A press sets `checked` by hand, which would cut it loose from the dashboard's value.
        checked = Qt.binding(() => toggle.state.hideCodes);
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: height / 2
        color: toggle.state.hideCodes ? Theme.dashboard.accent : Theme.dashboard.toggleOff

        Rectangle {
            x: toggle.state.hideCodes ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 6
            height: width
            radius: width / 2
            color: Theme.dashboard.toggleKnob

            Behavior on x {
                NumberAnimation { duration: Theme.motion.buttonHoverDuration }
            }
        }
        DashFocusRing {
            shown: toggle.visualFocus
            cornerRadius: parent.radius
        }
    }
}
