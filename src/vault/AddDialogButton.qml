// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A dashboard button carrying one of the add dialog's own icons before its label.
DashButton {
    id: control

    property string glyph

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            id: label

            anchors.centerIn: parent
            spacing: control.spacing

            DashIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.glyph
                size: 15
                color: control.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: Theme.type.button
                color: control.ink
            }
        }
    }
}
