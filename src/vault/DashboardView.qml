// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Window
import Orvane

// The signed-in view of the vault: the top bar, the body with the page and the rail, the navigation dock,
// and over them the dialogs and the toast.
FocusScope {
    id: dashboard

    required property DashboardState state
    required property AccountsPage accountsPage
    /// The add-authenticator dialog of this dashboard; without one the add openers show nothing.
    property DashboardAddDialog adder

    /// The window is on screen: while it is hidden or minimised nothing of the dashboard moves.
    readonly property bool drawing: Window.window !== null && Window.window.visible
                                    && Window.window.visibility !== Window.Minimized

    focus: true

    DashboardMetrics {
        id: metrics

        windowWidth: dashboard.width
    }

    Connections {
        target: dashboard.Window.window

        function onActiveChanged() {
            if (dashboard.Window.window.active)
                dashboard.state.windowGainedFocus();
        }
    }

    Shortcut {
        sequences: SearchShortcut.sequences
        context: Qt.WindowShortcut
        onActivated: body.focusSearch()
    }

    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        enabled: dashboard.state.navigation.dialog !== Navigation.None
        onActivated: dashboard.state.navigation.closeDialog()
    }

    Item {
        id: scene

        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: Theme.dashboard.mainArea
        }

        DashboardTopBar {
            id: topBar

            anchors { left: parent.left; right: parent.right; top: parent.top }
            state: dashboard.state
            compact: metrics.compact
        }

        DashboardBody {
            id: body

            anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: dock.top }
            state: dashboard.state
            accounts: dashboard.accountsPage
            metrics: metrics
            drawing: dashboard.drawing
        }

        DashboardDock {
            id: dock

            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            state: dashboard.state
            compact: metrics.compact
        }
    }

    DialogFrame {
        id: dialogFrame

        readonly property var bodies: ({
            [Navigation.Add]: dashboard.adder ? addDialog : null,
            [Navigation.Remove]: removeDialog,
            [Navigation.Share]: shareDialog,
            [Navigation.Manage]: manageDialog,
            [Navigation.Workspace]: workspaceDialog,
            [Navigation.Security]: securityDialog,
            [Navigation.Help]: helpDialog,
            [Navigation.AccountDeletion]: deletionDialog
        })

        anchors.fill: parent
        backdropSource: scene
        dialogKey: dashboard.state.navigation.dialog === Navigation.None ? ""
                   : dashboard.state.navigation.dialog + ":" + dashboard.state.navigation.dialogAccountId
        title: dashboard.state.navigation.dialogTitle
        iconName: dashboard.state.navigation.dialogIcon
        wide: dashboard.state.navigation.dialog === Navigation.Share
        body: bodies[dashboard.state.navigation.dialog] || null
        onCloseRequested: dashboard.state.navigation.closeDialog()
    }

    // The page behind an open dialog follows the vault: what a dialog changed there shows at once. The countdown's
    // every second is left out, since the picture costs a drawing of the whole window and its codes are blurred
    // past reading anyway; the codes change with the reloads, which do count.
    Connections {
        target: dashboard.state

        function onAccountsChanged() { dialogFrame.refreshBackdrop(); }
        function onEventsChanged() { dialogFrame.refreshBackdrop(); }
        function onAccountsErrorChanged() { dialogFrame.refreshBackdrop(); }
        function onEventsErrorChanged() { dialogFrame.refreshBackdrop(); }
        function onHideCodesChanged() { dialogFrame.refreshBackdrop(); }
        function onCopiedAccountChanged() { dialogFrame.refreshBackdrop(); }
    }

    DashboardToast {
        state: dashboard.state
    }

    Component {
        id: addDialog

        // Its file is read when the dialog first opens, and with it the camera and file chooser modules.
        Loader {
            Component.onCompleted: setSource(Qt.resolvedUrl("AddDialogView.qml"),
                                             {dialog: dashboard.adder.currentDialog()})
        }
    }

    Component {
        id: shareDialog

        AccessPanelView {
            state: dashboard.state
            accountId: dashboard.state.navigation.dialogAccountId
        }
    }

    Component {
        id: manageDialog

        ManageDialogBody {
            state: dashboard.state
            accountId: dashboard.state.navigation.dialogAccountId
        }
    }

    Component {
        id: removeDialog

        RemoveAccountDialog {
            state: dashboard.state
            page: dashboard.accountsPage
        }
    }

    Component {
        id: workspaceDialog

        WorkspaceDialogBody {
            state: dashboard.state
        }
    }

    Component {
        id: securityDialog

        SecurityDialogBody {}
    }

    Component {
        id: helpDialog

        HelpDialogBody {
            state: dashboard.state
        }
    }

    Component {
        id: deletionDialog

        AccountDeletionDialog {
            state: dashboard.state
        }
    }
}
