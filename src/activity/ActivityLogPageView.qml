// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The Activity log page: one card with the events error and its retry, the title line, and every event
// received with its time of day, or an empty state.
ScrollingPage {
    id: page

    ActivityLog {
        id: log

        state: page.state
    }

    Rectangle {
        width: parent.width
        implicitHeight: card.implicitHeight + 48
        radius: Theme.shapes.cardRadius
        color: Theme.dashboard.card
        border.width: 1
        border.color: Theme.dashboard.cardBorder

        Column {
            id: card

            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 16

            Rectangle {
                visible: page.state.eventsError !== ""
                width: parent.width
                implicitHeight: Math.max(errorText.implicitHeight, retry.implicitHeight) + 20
                radius: 8
                color: Theme.dashboard.errorBackground
                border.width: 1
                border.color: Theme.dashboard.errorBorder
                Accessible.role: Accessible.AlertMessage
                Accessible.name: page.state.eventsError

                PlainText {
                    id: errorText

                    anchors { left: parent.left; right: retry.left; margins: 12; verticalCenter: parent.verticalCenter }
                    text: page.state.eventsError
                    color: Theme.dashboard.errorText
                    font: Theme.type.runningText
                    wrapMode: Text.WordWrap
                }
                DashButton {
                    id: retry

                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    look: DashButton.Look.Secondary
                    text: "Retry activity"
                    // Usable while a reload runs: a retry just starts a newer one.
                    onClicked: page.state.refresh()
                }
            }

            Item {
                width: parent.width
                implicitHeight: title.implicitHeight

                PlainText {
                    id: title

                    text: "Recent activity"
                    color: Theme.dashboard.text
                    font: Theme.type.cardTitle
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                PlainText {
                    anchors { right: parent.right; verticalCenter: title.verticalCenter }
                    text: "Latest 60 events"
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Repeater {
                model: log.events

                Item {
                    id: row

                    required property string action
                    required property string account
                    required property string actor
                    required property string time

                    width: card.width
                    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 8
                    Accessible.role: Accessible.ListItem
                    Accessible.name: action + ", " + account + " · " + actor + (time !== "" ? ", " + time : "")

                    Rectangle {
                        id: badge

                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        radius: 10
                        color: Theme.dashboard.activityBadge

                        DashIcon {
                            anchors.centerIn: parent
                            name: "pulse"
                            size: 18
                            color: Theme.dashboard.activityBadgeIcon
                        }
                    }
                    Column {
                        id: texts

                        anchors { left: badge.right; leftMargin: 12; right: when.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 2

                        PlainText {
                            width: parent.width
                            text: row.action
                            color: Theme.dashboard.text
                            font: Theme.type.cardTitle
                            elide: Text.ElideRight
                        }
                        PlainText {
                            width: parent.width
                            text: row.account + " · " + row.actor
                            color: Theme.dashboard.mutedText
                            font: Theme.type.runningText
                            elide: Text.ElideRight
                        }
                    }
                    PlainText {
                        id: when

                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: row.time
                        color: Theme.dashboard.mutedText
                        font: Theme.type.runningText
                    }
                }
            }

            Column {
                visible: log.empty
                width: parent.width
                spacing: 8
                topPadding: 12
                bottomPadding: 12

                DashIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "pulse"
                    size: 28
                    color: Theme.dashboard.activityBadgeIcon
                }
                PlainText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "A fresh start."
                    color: Theme.dashboard.text
                    font: Theme.type.cardTitle
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                PlainText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Copy a code, add an account, or change access to see activity here."
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
