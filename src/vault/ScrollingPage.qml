// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// A dashboard page that scrolls as one column: its heading, the accounts error banner, the page's own content
// (the children given to it) and, when the window is narrow, the rail below them.
Flickable {
    id: page

    required property DashboardState state
    required property DashboardMetrics metrics
    default property alias content: slot.data
    /// Space between the blocks of the page's own content.
    property alias contentSpacing: slot.spacing

    function scrollToTop() {
        contentY = -topMargin;
    }

    function showFocus() {
        keyboardFocus.showFocus();
    }

    contentWidth: width - leftMargin - rightMargin
    contentHeight: column.implicitHeight
    leftMargin: metrics.sidePadding
    rightMargin: metrics.contentEndPadding
    topMargin: metrics.topPadding
    bottomMargin: metrics.bottomPadding
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: DashScrollBar {}

    KeyboardFocusInView {
        id: keyboardFocus

        flickable: page
    }

    Column {
        id: column

        width: page.contentWidth
        spacing: 24

        PageHeading {
            width: parent.width
            title: page.state.navigation.pageTitle
            subtitle: page.state.navigation.pageSubtitle
        }
        AccountsErrorBanner {
            width: parent.width
            state: page.state
        }
        Column {
            id: slot

            width: parent.width
            spacing: 24
        }
        RailPlace {
            shown: page.metrics.railBelow
            width: parent.width
            state: page.state
            stacked: true
        }
    }
}
