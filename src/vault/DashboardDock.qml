// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The navigation dock along the bottom of the window: the brand mark, the page buttons with "Add account"
// among them, and "Sign out". In the compact band the mark goes and the buttons spread over the full width.
Rectangle {
    id: dock

    required property DashboardState state
    required property bool compact

    readonly property var pages: [
        { page: Navigation.Accounts, label: qsTr("Accounts"), name: qsTr("Accounts"), icon: "grid" },
        { page: Navigation.Credentials, label: qsTr("Credentials"), name: qsTr("Manage credentials"), icon: "key" },
        { page: Navigation.SharedAccess, label: qsTr("Shared access"), name: qsTr("Shared access"), icon: "people" },
        { add: true, label: qsTr("Add account"), name: qsTr("Add account"), icon: "plus" },
        { page: Navigation.ActivityLog, label: qsTr("Activity log"), name: qsTr("Activity log"), icon: "pulse" },
        { page: Navigation.Settings, label: qsTr("Settings"), name: qsTr("Settings"), icon: "gear" }
    ]

    implicitHeight: 80
    color: Theme.dashboard.accent
    // Nothing reaches past the dock's edge; clipped, its buttons are skipped by the hover that Qt Quick sends
    // again on every frame that changes anything, unless the pointer is on the dock.
    clip: true
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("App navigation")

    Item {
        // A link, not a button: it shows a page the way the brand mark does on the web.
        id: brand

        function activate() {
            dock.state.navigation.showPage(Navigation.Accounts);
        }

        visible: !dock.compact
        anchors { left: parent.left; leftMargin: 28; verticalCenter: parent.verticalCenter }
        width: 34
        height: 34
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: qsTr("Orvane accounts")
        Accessible.onPressAction: activate()
        Keys.onReturnPressed: activate()
        Keys.onEnterPressed: activate()
        Keys.onSpacePressed: activate()

        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: brand.activate() }

        ShieldMark {
            anchors.centerIn: parent
            // The shield fills the middle of its square; 22 px of shield need a larger square.
            size: 22 * 96 / 44
            shieldColor: Theme.dashboard.onAccent
            checkColor: Theme.dashboard.accent
        }
        DashFocusRing {
            shown: brand.activeFocus
            cornerRadius: 8
        }
    }

    // In the compact band every button, "Sign out" included, takes an equal share of the width.
    readonly property real slot: (width - 2 * 20) / (pages.length + 1)

    Row {
        id: buttons

        anchors.verticalCenter: parent.verticalCenter
        x: dock.compact ? 20 : (dock.width - width) / 2
        spacing: dock.compact ? 0 : 12

        Repeater {
            model: dock.pages

            DockButton {
                required property var modelData

                width: dock.compact ? dock.slot : implicitWidth
                minimumWidth: dock.compact ? 68 : 80
                iconName: modelData.icon
                label: modelData.label
                Accessible.name: modelData.name
                accented: modelData.add === true
                current: modelData.add !== true && dock.state.navigation.page === modelData.page
                badgeCount: modelData.page === Navigation.SharedAccess ? dock.state.pendingRequestCount : 0
                badgeLabel: dock.state.pendingRequestLabel
                onClicked: modelData.add === true ? dock.state.navigation.openDialog(Navigation.Add)
                                                  : dock.state.navigation.showPage(modelData.page)
            }
        }
    }

    DockButton {
        anchors { right: parent.right; rightMargin: dock.compact ? 20 : 28; verticalCenter: parent.verticalCenter }
        width: dock.compact ? dock.slot : implicitWidth
        minimumWidth: dock.compact ? 68 : 80
        iconName: "logout"
        label: qsTr("Sign out")
        onClicked: dock.state.signOutNow()
    }
}
