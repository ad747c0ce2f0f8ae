// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane
import "TabStops.js" as TabStops

// Tab and Shift+Tab on the Accounts page follow its reading order: the controls above the cards, then every card
// in turn, also those the grid has not made yet, then the controls below. Qt's own order follows the grid's items
// in the order they happened to be made, and cannot reach a card that is not made.
//
// While it is active the order takes every Tab of the window, since one that enters the page from outside would
// otherwise land on whichever card was made first; around the page Tab goes on as Qt's order has it.
Item {
    id: order

    required property GridView grid
    /// Off while a dialog is open: the dialog keeps Tab inside itself.
    property bool active: true

    // The part of the page that holds `item`: -1 above the cards, a card's index, `grid.count` below them;
    // undefined when the item is not on the page.
    function partOf(item) {
        for (let child = item; child; child = child.parent) {
            if (child.parent !== grid.contentItem)
                continue;
            if (child === grid.headerItem)
                return -1;
            if (child === grid.footerItem)
                return grid.count;
            return child.index;
        }
        return undefined;
    }

    function stopsOf(part) {
        if (part === -1 || part === grid.count) {
            const item = part === -1 ? grid.headerItem : grid.footerItem;
            return item ? TabStops.under(item) : [];
        }
        if (!grid.itemAtIndex(part))
            grid.positionViewAtIndex(part, GridView.Contain);
        const cell = grid.itemAtIndex(part);
        return cell ? TabStops.under(cell) : [];
    }

    // The stop of `part` after `from`, or before it going back; null past the part's end. `from` may be no stop
    // itself, such as a code that was clicked to select it: the stops then follow from where it sits.
    function nextStopWithin(part, from, forward) {
        const stops = stopsOf(part);
        const at = stops.indexOf(from);
        if (at >= 0)
            return stops[at + (forward ? 1 : -1)] || null;
        for (let next = from.nextItemInFocusChain(forward); next && next !== from && partOf(next) === part;
             next = next.nextItemInFocusChain(forward)) {
            if (stops.indexOf(next) >= 0)
                return next;
        }
        return null;
    }

    function move(forward) {
        const window = Window.window;
        const from = window.activeFocusItem || window.contentItem;
        const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason;
        const step = forward ? 1 : -1;
        let part = partOf(from);
        if (part === undefined) {
            const next = from.nextItemInFocusChain(forward);
            if (partOf(next) === undefined) {
                next.forceActiveFocus(reason);
                return;
            }
            // Entering the page: at its first stop, or at its last one going back.
            part = forward ? -2 : grid.count + 1;
        } else {
            const next = nextStopWithin(part, from, forward);
            if (next) {
                next.forceActiveFocus(reason);
                return;
            }
        }
        for (part += step; part >= -1 && part <= grid.count; part += step) {
            const stops = stopsOf(part);
            if (stops.length > 0) {
                stops[forward ? 0 : stops.length - 1].forceActiveFocus(reason);
                return;
            }
        }
        // Past the page's ends: on to what comes after it, or before it, in Qt's order.
        let next = from;
        do
            next = next.nextItemInFocusChain(forward);
        while (next && next !== from && partOf(next) !== undefined);
        if (next)
            next.forceActiveFocus(reason);
    }

    TabKeys {
        active: order.active
        onMoved: forward => order.move(forward)
    }
}
