// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// An in-app link of the route frame. A primary click without modifier keys, Enter, or a screen reader's
// press goes to its route and adds a history entry. What it shows is given as its children.
Item {
    id: link

    required property RouteFrame frame
    required property string route
    property real cornerRadius: 4
    readonly property bool hovered: hover.hovered

    function activate() {
        frame.navigate(route);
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
