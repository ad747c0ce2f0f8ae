// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// One account on the Manage credentials page: a lock, the name and login, what its credentials are, and an
// arrow; pressing it opens the account. Named after the account, so it can be found by its name.
DashButtonBase {
    id: card

    required property string name
    required property string login
    required property string status

    padding: 18
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: status

    transform: Translate {
        y: card.hovered ? -Theme.motion.buttonHoverRise : 0
        Behavior on y {
            NumberAnimation { duration: Theme.motion.buttonHoverDuration }
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: Theme.shapes.cardRadius
        color: Theme.dashboard.card
        border.width: 1
        border.color: card.hovered ? Theme.dashboard.secondaryButtonBorder : Theme.dashboard.cardBorder

        DashFocusRing {
            shown: card.visualFocus
            cornerRadius: Theme.shapes.cardRadius
        }
    }

    contentItem: Item {
        implicitHeight: Math.max(lock.height, texts.implicitHeight)

        Rectangle {
            id: lock

            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 11
            color: Theme.dashboard.dialogSymbolTile

            DashIcon {
                anchors.centerIn: parent
                name: "lock"
                size: 18
                color: Theme.dashboard.accent
            }
        }

        Column {
            id: texts

            anchors { left: lock.right; leftMargin: 14; right: arrow.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 3

            PlainText {
                width: parent.width
                text: card.name
                color: Theme.dashboard.text
                font: Theme.type.cardTitle
                elide: Text.ElideRight
            }
            PlainText {
                width: parent.width
                text: card.login
                color: Theme.dashboard.mutedText
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.detail
                elide: Text.ElideRight
            }
            PlainText {
                width: parent.width
                text: card.status
                color: Theme.dashboard.accent
                font: Theme.type.chip
                elide: Text.ElideRight
            }
        }

        DashIcon {
            id: arrow

            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            name: "arrowUpRight"
            size: 16
            color: Theme.dashboard.mutedText
        }
    }
}
