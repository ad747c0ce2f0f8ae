// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// What stands above the grid of cards: the page heading, the error banner, the three figures, the filter
// tabs with the search field, and the section label.
Column {
    id: header

    required property DashboardState state
    required property AccountsPage page
    required property DashboardMetrics metrics

    function focusSearch() {
        search.input.forceActiveFocus(Qt.ShortcutFocusReason);
    }

    spacing: 24
    bottomPadding: 14

    PageHeading {
        width: parent.width
        title: header.state.navigation.pageTitle
        subtitle: header.state.navigation.pageSubtitle
        actionText: qsTr("Add account")
        actionIcon: "plus"
        onActionClicked: header.state.navigation.openDialog(Navigation.Add)
    }

    // Made while there is an error to tell: most sessions never show one.
    Loader {
        width: parent.width
        active: header.state.accountsError !== ""
        visible: active
        sourceComponent: AccountsErrorBanner {
            state: header.state
        }
    }

    Row {
        id: tiles

        readonly property real tileWidth: (width - 2 * spacing) / 3

        width: parent.width
        spacing: 16

        SummaryTile {
            width: tiles.tileWidth
            iconName: "grid"
            caption: qsTr("Total accounts")
            figure: header.page.accountCount
            note: qsTr("All in one safe place")
        }
        SummaryTile {
            width: tiles.tileWidth
            iconName: "people"
            caption: qsTr("Shared accounts")
            figure: header.page.sharedAccountCount
            note: qsTr("Better, together")
        }
        SummaryTile {
            width: tiles.tileWidth
            iconName: "shieldCheck"
            caption: qsTr("Vault status")
            //: The vault's status, shown as a figure.
            figure: qsTr("Protected")
            note: qsTr("Keys encrypted at rest")
            status: true
        }
    }

    Item {
        id: toolbar

        width: parent.width
        implicitHeight: header.metrics.toolbarStacked ? tabs.height + 12 + search.height
                                                      : Math.max(tabs.height, search.height)

        FilterTabs {
            id: tabs

            page: header.page
        }
        DashSearchField {
            id: search

            text: header.state.searchText
            placeholder: qsTr("Search accounts…")
            name: qsTr("Search accounts")
            onEdited: (text) => header.state.searchText = text
            x: header.metrics.toolbarStacked ? 0 : toolbar.width - width
            y: header.metrics.toolbarStacked ? tabs.height + 12 : (toolbar.height - height) / 2
            width: header.metrics.toolbarStacked
                   ? toolbar.width
                   : Math.max(Theme.shapes.searchFieldMinWidth,
                              Math.min(header.metrics.searchMaxWidth, toolbar.width - tabs.width - 16))
        }
    }

    Item {
        width: parent.width
        height: 20

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: header.page.sectionTitle
                color: Theme.dashboard.text
                font: Theme.type.caption
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(18, visibleCount.implicitWidth + 10)
                height: 16
                radius: 8
                color: Theme.dashboard.selectedTab

                PlainText {
                    id: visibleCount

                    anchors.centerIn: parent
                    text: header.page.visibleCount
                    color: Theme.dashboard.selectedTabText
                    font.family: Theme.textFace
                    font.pixelSize: Theme.textSize.small
                    font.bold: true
                }
            }
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 6

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: Theme.dashboard.statusDot
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Codes refresh every 30s")
                color: Theme.dashboard.mutedText
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.note
            }
        }
    }
}
