// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The Activity log page: one card with the events error and its retry, the title line, and every event
// received with its time of day, or an empty state. The list of rows is the body's scroller, so only the rows
// in view exist however long the log.
ListView {
    id: list

    required property DashboardState state
    required property DashboardMetrics metrics

    readonly property real innerWidth: width - leftMargin - rightMargin
    /// Until the person scrolls, the page stays at its top while the header above the rows settles its size.
    property bool keepsTop: true

    // The view's own positionViewAtBeginning() puts the header at the edge, without the margin above it.
    function scrollToTop() {
        contentY = originY - topMargin;
    }

    leftMargin: metrics.sidePadding
    rightMargin: metrics.contentEndPadding
    topMargin: metrics.topPadding
    bottomMargin: metrics.bottomPadding
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    currentIndex: -1
    // A view without rows pins itself to its top each time it lays itself out, undoing any scroll that the
    // rail beside it needs; so while the log is empty its one row is the empty state.
    model: log.empty ? emptyLog : log.events

    ScrollBar.vertical: DashScrollBar {}


    onContentYChanged: keepsTop = atYBeginning
    onOriginYChanged: {
        if (keepsTop)
            scrollToTop();
    }


    ActivityLog {
        id: log

        state: list.state
    }

    ListModel {
        id: emptyLog

        ListElement { action: ""; account: ""; actor: ""; time: "" }
    }

    header: Column {
        width: list.innerWidth
        spacing: 24

        PageHeading {
            width: parent.width
            title: list.state.navigation.pageTitle
            subtitle: list.state.navigation.pageSubtitle
        }
        AccountsErrorBanner {
            width: parent.width
            state: list.state
        }
        // The top of the card: the events error and the title line.
        Rectangle {
            width: parent.width
            height: cardTop.implicitHeight + 24
            radius: Theme.shapes.cardRadius
            color: Theme.dashboard.card
            border.width: 1
            border.color: Theme.dashboard.cardBorder

            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 1; rightMargin: 1 }
                height: Theme.shapes.cardRadius
                color: Theme.dashboard.card
            }
            Column {
                id: cardTop

                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                spacing: 16

                Rectangle {
                    visible: list.state.eventsError !== ""
                    width: parent.width
                    implicitHeight: Math.max(errorText.implicitHeight, retry.implicitHeight) + 20
                    radius: 8
                    color: Theme.dashboard.errorBackground
                    border.width: 1
                    border.color: Theme.dashboard.errorBorder
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: list.state.eventsError

                    ErrorText {
                        id: errorText

                        anchors { left: parent.left; right: retry.left; margins: 12; verticalCenter: parent.verticalCenter }
                        text: list.state.eventsError
                        color: Theme.dashboard.errorText
                        font: Theme.type.runningText
                    }
                    DashButton {
                        id: retry

                        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        look: DashButton.Look.Secondary
                        text: qsTr("Retry activity")
                        // Usable while a reload runs: a retry just starts a newer one.
                        onClicked: list.state.refresh()
                    }
                }

                Item {
                    width: parent.width
                    implicitHeight: title.implicitHeight

                    PlainText {
                        id: title

                        text: qsTr("Recent activity")
                        color: Theme.dashboard.text
                        font: Theme.type.cardTitle
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    PlainText {
                        anchors { right: parent.right; verticalCenter: title.verticalCenter }
                        text: qsTr("Latest 60 events")
                        color: Theme.dashboard.mutedText
                        font: Theme.type.runningText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    footer: Column {
        width: list.innerWidth
        spacing: 0

        // The foot of the card.
        Rectangle {
            width: parent.width
            height: 24
            radius: Theme.shapes.cardRadius
            color: Theme.dashboard.card
            border.width: 1
            border.color: Theme.dashboard.cardBorder

            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 1; rightMargin: 1 }
                height: Theme.shapes.cardRadius
                color: Theme.dashboard.card
            }
        }
        Item {
            width: 1
            height: 24
        }
        RailPlace {
            shown: list.metrics.railBelow
            width: parent.width
            state: list.state
            stacked: true
        }
    }

    // One event, with the gap above it, on the card's background between its sides; or the empty state.
    delegate: Rectangle {
        id: row

        required property string action
        required property string account
        required property string actor
        required property string time

        width: list.innerWidth
        height: log.empty ? emptyState.implicitHeight + 16 : Math.max(badge.height, texts.implicitHeight) + 8 + 16
        color: Theme.dashboard.card
        Accessible.role: log.empty ? Accessible.NoRole : Accessible.ListItem
        Accessible.name: log.empty ? "" : action + ", " + account + " · " + actor + (time !== "" ? ", " + time : "")

        Rectangle { anchors { left: parent.left; top: parent.top; bottom: parent.bottom } width: 1; color: Theme.dashboard.cardBorder }
        Rectangle { anchors { right: parent.right; top: parent.top; bottom: parent.bottom } width: 1; color: Theme.dashboard.cardBorder }

        Item {
            visible: !log.empty
            anchors { fill: parent; topMargin: 16; leftMargin: 24; rightMargin: 24 }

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

        Column {
            id: emptyState

            visible: log.empty
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 16; leftMargin: 24; rightMargin: 24 }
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
                text: qsTr("A fresh start.")
                color: Theme.dashboard.text
                font: Theme.type.cardTitle
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Copy a code, add an account, or change access to see activity here.")
                color: Theme.dashboard.mutedText
                font: Theme.type.runningText
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
