// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A button of the sign-in pages without a look of its own: what it shows is given as its children. A click
// with the primary button, Space, or a screen reader's press activates it. A click also takes the keyboard's
// focus to it, without the ring that the keyboard's own focus shows (`visualFocus`).
KeyboardFocusItem {
    id: button

    property string text
    readonly property bool hovered: pointer.containsMouse
    readonly property bool pressed: pointer.pressed || spaceHeld
    // Space activates when it is let go, once however long it was held, as it does in a browser.
    property bool spaceHeld: false

    signal clicked

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.pressed: pressed
    Accessible.onPressAction: {
        if (enabled)
            clicked();
    }
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Space)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            spaceHeld = true;
    }
    Keys.onReleased: event => {
        if (event.key !== Qt.Key_Space)
            return;
        event.accepted = true;
        if (event.isAutoRepeat || !spaceHeld)
            return;
        spaceHeld = false;
        clicked();
    }
    onActiveFocusChanged: spaceHeld = false

    // A click counts when the button is let go over the button, however long it was held or wherever the
    // pointer went meanwhile.
    MouseArea {
        id: pointer

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: button.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: button.clicked()
    }
}
