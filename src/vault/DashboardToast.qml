// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The one status message: centred, clear of the dock, with a check mark before its text.
Rectangle {
    id: toast

    required property DashboardState state

    readonly property real maxTextWidth: parent.width * Theme.shapes.toastMaxWidth - 2 * Theme.shapes.toastPaddingHorizontal - 26

    visible: state.toast.text !== ""
    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.shapes.toastBottomOffset }
    width: row.implicitWidth + 2 * Theme.shapes.toastPaddingHorizontal
    height: row.implicitHeight + 2 * Theme.shapes.toastPaddingVertical
    radius: Theme.shapes.toastRadius
    color: Theme.dashboard.toast
    Accessible.role: Accessible.StatusBar
    Accessible.name: state.toast.text

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 10

        DashIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "check"
            size: 16
            color: Theme.dashboard.toastIcon
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, toast.maxTextWidth)
            text: toast.state.toast.text
            color: Theme.dashboard.toastText
            font.family: Theme.textFace
            font.pixelSize: Theme.shapes.toastTextSize
            font.weight: Font.Medium
            wrapMode: Text.WordWrap
        }
    }
}
