// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The Accounts page's filter tabs; "All accounts" carries the count of every account.
Rectangle {
    id: tabs

    required property AccountsPage page

    implicitWidth: row.implicitWidth + 2 * Theme.shapes.tabGroupPadding
    implicitHeight: row.implicitHeight + 2 * Theme.shapes.tabGroupPadding
    radius: Theme.shapes.tabGroupRadius
    color: Theme.dashboard.tabGroup
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Filter accounts")

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.shapes.tabGroupSpacing

        Repeater {
            model: tabs.page.filterNames

            TabButton {
                id: tab

                required property string modelData
                required property int index
                readonly property bool selected: tabs.page.filterIndex === index

                topPadding: Theme.shapes.tabPaddingVertical
                bottomPadding: Theme.shapes.tabPaddingVertical
                leftPadding: Theme.shapes.tabPaddingHorizontal
                rightPadding: Theme.shapes.tabPaddingHorizontal
                focusPolicy: Qt.StrongFocus
                checkable: false
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.selected: selected
                onClicked: tabs.page.chooseFilter(index)

                HoverHandler { cursorShape: Qt.PointingHandCursor }

                background: Rectangle {
                    radius: Theme.shapes.tabRadius
                    color: tab.selected ? Theme.dashboard.selectedTab : "transparent"
                    DashFocusRing {
                        shown: tab.visualFocus
                        cornerRadius: Theme.shapes.tabRadius
                    }
                }
                contentItem: Row {
                    spacing: 6

                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.modelData
                        color: tab.selected ? Theme.dashboard.selectedTabText : Theme.dashboard.mutedText
                        font.family: Theme.textFace
                        font.pixelSize: Theme.shapes.tabTextSize
                        font.weight: Font.DemiBold
                    }
                    Rectangle {
                        // On the light selected tab the count stands on a darker chip of the tab's own tone.
                        visible: tab.index === 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(16, count.implicitWidth + 8)
                        height: 15
                        radius: 8
                        color: tab.selected ? Theme.dashboard.selectedTabCount : Theme.dashboard.selectedTab

                        PlainText {
                            id: count

                            anchors.centerIn: parent
                            text: tabs.page.accountCount
                            color: Theme.dashboard.selectedTabText
                            font.family: Theme.textFace
                            font.pixelSize: Theme.textSize.tiny
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
