// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// An in-app link. A primary click without modifier keys, Enter, or a screen reader's press activates it;
// where it leads is the user's business (the route frame's links navigate). What it shows is given as its
// children.
Item {
    id: link

    property real cornerRadius: 4
    readonly property bool hovered: hover.hovered

    signal activated

    function activate() {
        activated();
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.Link
    Accessible.focusable: true
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        acceptedModifiers: Qt.NoModifier
        onTapped: link.activate()
    }
    FocusOutline {
        z: 1
        cornerRadius: link.cornerRadius
        shown: link.activeFocus
    }
}
