// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Keeps the header of a list or grid view where it shows while the header changes size. Such a view holds its
// first row in place and grows the header upwards, so a header that grows (the error banner opening, the first
// accounts arriving) would scroll the page by as much and take the heading out of view. The page moves back by
// the same amount: the heading stays, and what lies below it moves down, as on any page that grows.
Item {
    id: keeper

    required property Flickable view
    property real shownOriginY: 0

    /// The header's top at the view's top margin (the view's own positionViewAtBeginning() puts it at the edge).
    function scrollToTop() {
        view.contentY = view.originY - view.topMargin;
    }

    Component.onCompleted: shownOriginY = view.originY

    Connections {
        target: keeper.view

        function onOriginYChanged() {
            keeper.view.contentY += keeper.view.originY - keeper.shownOriginY;
            keeper.shownOriginY = keeper.view.originY;
        }
    }
}
