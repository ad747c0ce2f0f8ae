// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// One of the overview rail's two places: beside the body, or stacked below a page's content. Only the place
// the window's width picks holds a rail; the other stays empty instead of keeping a hidden copy.
Loader {
    id: place

    required property DashboardState state
    required property bool shown
    property bool stacked: false
    property int innerSpace: 30

    visible: shown
    active: shown
    sourceComponent: DashboardRail {
        state: place.state
        stacked: place.stacked
        innerSpace: place.innerSpace
    }
}
