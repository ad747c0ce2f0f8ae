// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// A drop-down list of a few options. It shows `shownIndex` and only asks for a change through `chosen`: the
// owner decides what it shows next, so a choice that does not take effect snaps back.
ComboBox {
    id: control

    property int shownIndex: 0
    /// Which options may be chosen; an option without an entry may.
    property var optionEnabled: []
    property string accessibleName

    signal chosen(int index)

    currentIndex: shownIndex
    onActivated: index => {
        currentIndex = Qt.binding(() => control.shownIndex);
        if (index !== shownIndex)
            chosen(index);
    }

    font.family: Theme.textFace
    font.pixelSize: Theme.shapes.dialogFieldTextSize
    leftPadding: Theme.shapes.dialogFieldPadding
    rightPadding: Theme.shapes.dialogFieldPadding + 18
    topPadding: 10
    bottomPadding: 10
    opacity: enabled ? 1 : Theme.shapes.disabledOpacity
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName

    background: Rectangle {
        implicitWidth: 170
        radius: Theme.shapes.dialogFieldRadius
        color: Theme.dashboard.dialog
        border.width: 1
        border.color: Theme.dashboard.dialogFieldBorder

        DashFocusRing {
            shown: control.visualFocus
            forField: true
            cornerRadius: Theme.shapes.dialogFieldRadius
        }
    }

    contentItem: PlainText {
        text: control.displayText
        font: control.font
        color: Theme.dashboard.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: DashIcon {
        x: control.width - width - Theme.shapes.dialogFieldPadding
        y: (control.height - height) / 2
        name: "chevronDown"
        size: 14
        color: Theme.dashboard.mutedText
    }

    delegate: ItemDelegate {
        required property int index
        required property string modelData

        width: control.width
        text: modelData
        enabled: control.optionEnabled[index] !== false
        highlighted: control.highlightedIndex === index
        font: control.font
        Accessible.name: modelData
    }
}
