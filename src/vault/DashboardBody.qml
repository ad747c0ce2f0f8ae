// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The body between the top bar and the dock: the page shown, which alone scrolls, and the rail beside it
// (below it, inside the page, when the window is narrow).
Item {
    id: body

    required property DashboardState state
    required property DashboardMetrics metrics
    required property bool drawing

    function focusSearch() {
        if (page.item && page.item.focusSearch)
            page.item.focusSearch();
    }

    Loader {
        id: page

        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: body.metrics.railBelow ? body.width : body.width - body.metrics.railWidth - body.metrics.sidePadding
        sourceComponent: {
            switch (body.state.page) {
            case DashboardState.Accounts:
                return accountsPage;
            case DashboardState.Credentials:
                return credentialsPage;
            case DashboardState.SharedAccess:
                return sharedAccessPage;
            case DashboardState.ActivityLog:
                return activityLogPage;
            case DashboardState.Settings:
                return settingsPage;
            }
            return plainPage;
        }
    }

    Connections {
        target: body.state

        function onScrollToTop() {
            if (page.item)
                page.item.scrollToTop();
        }
    }

    RailPlace {
        shown: !body.metrics.railBelow
        state: body.state
        x: body.width - body.metrics.sidePadding - width
        y: body.metrics.topPadding
        width: body.metrics.railWidth
        height: body.height - body.metrics.topPadding - body.metrics.bottomPadding
        innerSpace: body.metrics.railInnerSpace
    }

    Component {
        id: accountsPage

        AccountsPageView {
            state: body.state
            metrics: body.metrics
            drawing: body.drawing
        }
    }

    Component {
        id: sharedAccessPage

        SharedAccessPageView {
            state: body.state
            metrics: body.metrics
        }
    }

    Component {
        id: activityLogPage

        ActivityLogPageView {
            state: body.state
            metrics: body.metrics
        }
    }

    Component {
        id: settingsPage

        SettingsPageView {
            state: body.state
            metrics: body.metrics
        }
    }

    Component {
        id: credentialsPage

        ManageCredentialsPageView {
            state: body.state
            metrics: body.metrics
        }
    }

    Component {
        id: plainPage

        ScrollingPage {
            state: body.state
            metrics: body.metrics
        }
    }
}
