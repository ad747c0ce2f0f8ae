// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// One of the Accounts page's three figures: an icon, a caption, a large figure and a note.
Rectangle {
    id: tile

    property string iconName
    property string caption
    property string figure
    property string note
    property bool status: false

    implicitHeight: 118
    radius: Theme.shapes.cardRadius
    color: Theme.dashboard.card
    border.width: 1
    border.color: Theme.dashboard.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: caption + " " + figure

    Rectangle {
        id: symbol

        x: 18
        y: 18
        width: 34
        height: 34
        radius: 10
        color: Theme.dashboard.chip

        DashIcon {
            anchors.centerIn: parent
            name: tile.iconName
            size: 18
            color: Theme.dashboard.accent
        }
    }

    Column {
        anchors { left: symbol.right; leftMargin: 14; right: parent.right; rightMargin: 14; top: symbol.top }
        spacing: 4

        PlainText {
            text: tile.caption
            color: Theme.dashboard.mutedText
            font: Theme.type.caption
        }
        PlainText {
            width: parent.width
            text: tile.figure
            color: Theme.dashboard.text
            font: tile.status ? Theme.type.statusFigure : Theme.type.statFigure
            elide: Text.ElideRight
        }
        Row {
            spacing: 5

            Rectangle {
                visible: tile.status
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: Theme.dashboard.statusDot
            }
            PlainText {
                text: tile.note
                color: Theme.dashboard.mutedText
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.note
            }
        }
    }
}
