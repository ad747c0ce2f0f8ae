// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// A page whose own content is still to come: its heading and the accounts error banner over a plain body.
Flickable {
    id: page

    required property DashboardState state
    required property DashboardMetrics metrics

    function scrollToTop() {
        contentY = -topMargin;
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

    Column {
        id: column

        width: page.contentWidth
        spacing: 24

        PageHeading {
            width: parent.width
            title: page.state.pageTitle
            subtitle: page.state.pageSubtitle
        }
        AccountsErrorBanner {
            width: parent.width
            state: page.state
        }
        DashboardRail {
            visible: page.metrics.railBelow
            width: parent.width
            stacked: true
        }
    }
}
