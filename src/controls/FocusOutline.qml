// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The sign-in pages' focus ring: a solid outline a few pixels outside the element it is placed in, following
// that element's corners.
Rectangle {
    property real cornerRadius: 0
    property bool shown: false

    readonly property real reach: Theme.signInFocusRing.offset + Theme.signInFocusRing.width

    anchors.fill: parent
    anchors.margins: -reach
    radius: cornerRadius > 0 ? cornerRadius + reach : 0
    color: "transparent"
    border.width: Theme.signInFocusRing.width
    border.color: Theme.signInFocusRing.color
    visible: shown
    Accessible.ignored: true
}
