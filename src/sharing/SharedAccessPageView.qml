// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The Shared access page: who decides, the pending requests, and one row per account with its access and the
// button that opens its share dialog. The list of rows is the body's scroller, so only the rows in view exist
// however large the vault.
ListView {
    id: list

    required property DashboardState state
    required property DashboardMetrics metrics

    readonly property real innerWidth: width - leftMargin - rightMargin

    function scrollToTop() {
        headerInPlace.scrollToTop();
    }

    leftMargin: metrics.sidePadding
    rightMargin: metrics.contentEndPadding
    topMargin: metrics.topPadding
    bottomMargin: metrics.bottomPadding
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    currentIndex: -1
    model: page.rows
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Account access")

    ScrollBar.vertical: DashScrollBar {}

    HeaderInPlace {
        id: headerInPlace

        view: list
    }

    SharedAccessPage {
        id: page

        state: list.state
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
        Rectangle {
            width: parent.width
            height: banner.implicitHeight + 32
            radius: 12
            color: Theme.dashboard.tabGroup

            Row {
                id: banner

                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                spacing: 12

                DashIcon {
                    name: "shieldCheck"
                    size: 22
                    color: Theme.dashboard.accent
                }
                Text {
                    width: parent.width - 34
                    textFormat: Text.StyledText
                    text: qsTr("<b>You decide who gets access.</b> Share tokens only or tokens and credentials. Recipients have read-only access and can request credentials for you to approve.")
                    color: Theme.dashboard.text
                    font: Theme.type.runningText
                    lineHeight: Theme.type.runningTextLineHeight
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("You decide who gets access. Share tokens only or tokens and credentials. Recipients have read-only access and can request credentials for you to approve.")
                }
            }
        }
        Rectangle {
            visible: page.pendingHeadline !== ""
            width: parent.width
            height: pending.implicitHeight + 24
            radius: 10
            color: Theme.dashboard.pendingNotice

            Text {
                id: pending

                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
                textFormat: Text.StyledText
                text: qsTr("<b>%1</b> · Review an account below to approve or decline.").arg(page.pendingHeadline)
                color: Theme.dashboard.pendingNoticeText
                font: Theme.type.runningText
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("%1 · Review an account below to approve or decline.").arg(page.pendingHeadline)
            }
        }
        // The top of the card that holds the rows.
        Rectangle {
            width: parent.width
            height: cardTitle.implicitHeight + 36
            color: Theme.dashboard.card
            border.width: 1
            border.color: Theme.dashboard.cardBorder
            radius: Theme.shapes.cardRadius

            // Squares off the lower corners, where the rows continue the card.
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 1; rightMargin: 1 }
                height: Theme.shapes.cardRadius
                color: Theme.dashboard.card
            }
            Row {
                id: cardTitle

                anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                spacing: 10

                PlainText {
                    text: qsTr("Account access")
                    color: Theme.dashboard.text
                    font: Theme.type.cardTitle
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                PlainText {
                    anchors.baseline: parent.children[0].baseline
                    text: page.peopleWithAccessText
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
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
            height: Theme.shapes.cardRadius * 2
            color: Theme.dashboard.card
            border.width: 1
            border.color: Theme.dashboard.cardBorder
            radius: Theme.shapes.cardRadius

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

    delegate: Rectangle {
        id: row

        required property string accountId
        required property string name
        required property string login
        required property string logo
        required property string logoStyleHook
        required property string summary
        required property string button

        width: list.innerWidth
        height: 72
        color: Theme.dashboard.card
        Accessible.role: Accessible.Grouping
        Accessible.name: name

        // The card's sides, and a hairline between rows.
        Rectangle { anchors { left: parent.left; top: parent.top; bottom: parent.bottom } width: 1; color: Theme.dashboard.cardBorder }
        Rectangle { anchors { right: parent.right; top: parent.top; bottom: parent.bottom } width: 1; color: Theme.dashboard.cardBorder }
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20 } height: 1; color: Theme.dashboard.hairline }

        ServiceLogo {
            id: mark

            anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
            kind: row.logo
            styleHook: row.logoStyleHook
        }
        Column {
            anchors { left: mark.right; leftMargin: 12; right: summaryText.visible ? summaryText.left : action.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 2

            PlainText {
                width: parent.width
                text: row.name
                color: Theme.dashboard.text
                font: Theme.type.cardTitle
                elide: Text.ElideRight
            }
            PlainText {
                width: parent.width
                text: row.login
                color: Theme.dashboard.mutedText
                font: Theme.type.runningText
                elide: Text.ElideRight
            }
        }
        PlainText {
            id: summaryText

            // Narrow windows drop the summary, and the button moves to the row's end.
            visible: !list.metrics.narrow
            x: row.width * 0.5
            width: row.width * 0.22
            anchors.verticalCenter: parent.verticalCenter
            text: row.summary
            color: Theme.dashboard.text
            font: Theme.type.runningText
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        DashButton {
            id: action

            x: list.metrics.narrow ? row.width - width - 20 : row.width * 0.74
            anchors.verticalCenter: parent.verticalCenter
            look: DashButton.Look.Secondary
            iconName: "arrowUpRight"
            iconAfter: true
            text: row.button
            // The account's name goes in last, so nothing in it can be taken for a placeholder.
            Accessible.name: qsTr("%1 for %2").arg(row.button).arg(row.name)
            onClicked: list.state.navigation.openDialog(Navigation.Share, row.accountId)
        }
    }
}
