// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// Why the accounts did not load, with "Retry". Shown on every page while the accounts error is set.
Rectangle {
    id: banner

    required property DashboardState state

    visible: state.accountsError !== ""
    implicitHeight: visible ? Math.max(message.implicitHeight, retry.implicitHeight) + 24 : 0
    radius: 10
    color: Theme.dashboard.errorBackground
    border.width: 1
    border.color: Theme.dashboard.errorBorder
    Accessible.role: Accessible.AlertMessage
    Accessible.name: state.accountsError

    ErrorText {
        id: message

        anchors { left: parent.left; leftMargin: 16; right: retry.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: banner.state.accountsError
        color: Theme.dashboard.errorText
        font: Theme.type.runningText
    }

    DashButton {
        id: retry

        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        look: DashButton.Look.Secondary
        text: qsTr("Retry")
        // Hidden, it stays as it is: a fade on every reload would draw a frame of a window showing no banner.
        enabled: banner.visible && !banner.state.loading
        onClicked: banner.state.refresh()
    }
}
