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

        anchors.fill: parent
        backdropSource: scene
        dialogKey: dashboard.state.navigation.dialog === Navigation.None ? ""
                   : dashboard.state.navigation.dialog + ":" + dashboard.state.navigation.dialogAccountId
        title: dashboard.state.navigation.dialogTitle
        iconName: dashboard.state.navigation.dialogIcon
        wide: dashboard.state.navigation.dialog === Navigation.Share
        body: dashboard.dialogBody(dashboard.state.navigation.dialog) ? dialogBody : null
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

    /// The file of the `kind` of dialog and what it is made with, or nothing for a dialog this dashboard lacks.
    function dialogBody(kind) {
        const state = dashboard.state;
        const accountId = state.navigation.dialogAccountId;
        switch (kind) {
        case Navigation.Add:
            return dashboard.adder ? {file: "AddDialogView.qml", with: () => ({dialog: dashboard.adder.currentDialog()})}
                                   : null;
        case Navigation.Remove:
            return {file: "RemoveAccountDialog.qml", with: () => ({state: state, page: dashboard.accountsPage})};
        case Navigation.Share:
            return {file: "AccessPanelView.qml", with: () => ({state: state, accountId: accountId})};
        case Navigation.Manage:
            return {file: "ManageDialogBody.qml", with: () => ({state: state, accountId: accountId})};
        case Navigation.Workspace:
            return {file: "WorkspaceDialogBody.qml", with: () => ({state: state})};
        case Navigation.Security:
            return {file: "SecurityDialogBody.qml", with: () => ({})};
        case Navigation.Help:
            return {file: "HelpDialogBody.qml", with: () => ({state: state})};
        case Navigation.AccountDeletion:
            return {file: "AccountDeletionDialog.qml", with: () => ({state: state})};
        }
        return null;
    }

    Component {
        id: dialogBody

        // A dialog's file is read when it first opens: a dashboard that never opens one holds none of their
        // types, and the add dialog's camera and file chooser modules come with it only then. Each body is made
        // for the dialog open at the time and goes when it closes, so what it is made with need not follow.
        Loader {
            Component.onCompleted: {
                const body = dashboard.dialogBody(dashboard.state.navigation.dialog);
                if (body)
                    setSource(Qt.resolvedUrl(body.file), body.with());
            }
        }
    }
}
