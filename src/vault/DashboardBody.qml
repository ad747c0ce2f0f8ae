// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The body between the top bar and the dock: the page shown, which alone scrolls, and the rail beside it
// (below it, inside the page, when the window is narrow).
//
// The rail beside the page is the body's second column and scrolls with it. The page spans the whole body and
// leaves the rail's column free; the rail is drawn over that column and follows the page's scrolling. A wheel
// turned over it reaches the page below, which nothing in the rail takes, and the page's end reaches far enough
// for the whole rail to come into view.
Item {
    id: body

    required property DashboardState state
    /// What the Accounts page shows.
    required property AccountsPage accounts
    required property DashboardMetrics metrics
    required property bool drawing

    function focusSearch() {
        if (page.item && page.item.focusSearch)
            page.item.focusSearch();
    }

    Loader {
        id: page

        readonly property int shown: body.state.navigation.page

        // The Accounts page, which the dashboard opens on, is made from this file's own component; every other
        // page's file is read when that page is first shown, so a session that stays on its accounts holds
        // none of their types.
        function show() {
            const file = ({
                [Navigation.Credentials]: "ManageCredentialsPageView.qml",
                [Navigation.SharedAccess]: "SharedAccessPageView.qml",
                [Navigation.ActivityLog]: "ActivityLogPageView.qml",
                [Navigation.Settings]: "SettingsPageView.qml"
            })[shown];
            if (file)
                setSource(Qt.resolvedUrl(file), {state: body.state, metrics: body.metrics});
            else
                sourceComponent = shown === Navigation.Accounts ? accountsPage : plainPage;
        }

        anchors.fill: parent
        onShownChanged: show()
        Component.onCompleted: show()
    }

    Connections {
        target: body.state.navigation

        function onScrollToTop() {
            if (page.item)
                page.item.scrollToTop();
        }
    }

    Item {
        anchors.fill: parent
        clip: true

        RailPlace {
            id: rail

            readonly property Flickable scroller: page.item

            shown: !body.metrics.railBelow
            state: body.state
            x: body.width - body.metrics.sidePadding - width
            // Where the top of the page's content shows.
            y: scroller ? scroller.originY - scroller.contentY : body.metrics.topPadding
            width: body.metrics.railWidth
            // Its line down the left edge runs the length of the page, or of the body when the page is short.
            height: Math.max(implicitHeight, scroller ? scroller.contentHeight : 0,
                             body.height - body.metrics.topPadding - body.metrics.bottomPadding)
            innerSpace: body.metrics.railInnerSpace
        }
    }

    Binding {
        when: rail.shown && rail.scroller !== null
        target: rail.scroller
        property: "bottomMargin"
        value: body.metrics.bottomPadding + Math.max(0, rail.implicitHeight - rail.scroller.contentHeight)
    }

    KeyboardFocusInView {
        flickable: rail.scroller
        scope: rail
    }

    Component {
        id: accountsPage

        AccountsPageView {
            state: body.state
            page: body.accounts
            metrics: body.metrics
            drawing: body.drawing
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
