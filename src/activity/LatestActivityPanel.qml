// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The rail's "Latest activity": the two newest events with their day, leading to the Activity log page.
Column {
    id: panel

    required property DashboardState state

    spacing: 14

    ActivityLog {
        id: log

        state: panel.state
    }

    Item {
        width: parent.width
        implicitHeight: heading.implicitHeight

        PlainText {
            id: heading

            text: qsTr("Latest activity")
            color: Theme.dashboard.text
            font: Theme.type.railHeading
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DashTextButton {
            anchors { right: parent.right; verticalCenter: heading.verticalCenter }
            iconName: "arrowUpRight"
            Accessible.name: qsTr("View activity log")
            onClicked: panel.state.navigation.showPage(Navigation.ActivityLog)
        }
    }

    Repeater {
        model: log.latest

        Item {
            id: entry

            required property string action
            required property string account
            required property string day

            width: panel.width
            implicitHeight: Math.max(badge.height, texts.implicitHeight)
            Accessible.role: Accessible.ListItem
            Accessible.name: action + ", " + account + (day !== "" ? " · " + day : "")

            Rectangle {
                id: badge

                width: 32
                height: 32
                radius: 9
                color: Theme.dashboard.activityBadge

                DashIcon {
                    anchors.centerIn: parent
                    name: "pulse"
                    size: 16
                    color: Theme.dashboard.activityBadgeIcon
                }
            }
            Column {
                id: texts

                anchors { left: badge.right; leftMargin: 10; right: parent.right; verticalCenter: badge.verticalCenter }
                spacing: 2

                PlainText {
                    width: parent.width
                    text: entry.action
                    color: Theme.dashboard.text
                    font: Theme.type.cardTitle
                    elide: Text.ElideRight
                }
                PlainText {
                    width: parent.width
                    text: entry.day !== "" ? entry.account + " · " + entry.day : entry.account
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    elide: Text.ElideRight
                }
            }
        }
    }

    PlainText {
        visible: log.empty
        width: parent.width
        text: qsTr("No activity yet. Your recent vault actions will appear here.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
