// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// Keeps what has the keyboard in sight on a scrolling page: whenever the focus moves to an item of `flickable`,
// however it got there (Tab, a shortcut, a dialog giving it back), the page scrolls just enough to show all of
// it with its focus ring, or its top when it is taller than the page.
Item {
    id: follower

    required property Flickable flickable
    /// What the follower watches: the page's content, or something drawn over the page that moves with it.
    property Item scope: flickable ? flickable.contentItem : null
    /// What to bring into view when `item` takes the keyboard: the item itself, unless the page shows more.
    property var revealFor: item => item

    function holds(item) {
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor === scope)
                return true;
        }
        return false;
    }

    // The part of `item` that can show on the page: all of it, or what a field that scrolls its own content
    // (the notes) shows of it.
    function shownPart(item) {
        const area = item.mapToItem(flickable, 0, 0, item.width, item.height);
        let top = area.y;
        let bottom = area.y + area.height;
        for (let around = item.parent; around && around !== scope; around = around.parent) {
            if (!around.clip)
                continue;
            const box = around.mapToItem(flickable, 0, 0, around.width, around.height);
            top = Math.max(top, box.y);
            bottom = Math.min(bottom, box.y + box.height);
        }
        return {top: top, bottom: bottom};
    }

    function reveal(item) {
        // Room for the focus ring drawn around the item, the widest of the dashboard's.
        const room = Theme.buttonFocusRing.width + Theme.buttonFocusRing.offset;
        const part = shownPart(item);
        const top = part.top - room;
        const bottom = part.bottom + room;
        if (top < 0)
            flickable.contentY += top;
        else if (bottom > flickable.height)
            flickable.contentY += Math.min(top, bottom - flickable.height);
    }

    /// Shows the item that has the keyboard, if it lies on the page: for a shortcut that gives the keyboard to a
    /// field that may already have it.
    function showFocus() {
        const item = Window.activeFocusItem;
        if (item && flickable && scope && holds(item))
            reveal(revealFor(item));
    }

    Connections {
        target: follower.Window.window

        function onActiveFocusItemChanged() {
            follower.showFocus();
        }
    }
}
