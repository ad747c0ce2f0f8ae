// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane
import "TabStops.js" as TabStops

// The frame of every dialog: a modal panel over the dimmed, blurred view behind it, labelled by its title,
// with "Close dialog" in its corner and the dialog's symbol above the title. The body below the title is
// `body`, made afresh each time the dialog changes.
//
// Opening moves the keyboard focus into the panel and keeps Tab and Shift+Tab inside it; closing gives the
// focus back to where it was.
Item {
    id: frame

    /// What lies behind the dialogs: drawn once, blurred, while one is open.
    required property Item backdropSource
    /// Names the dialog shown, empty for none; a change of key is a new dialog.
    property string dialogKey
    property string title
    /// The symbol above the title (a DashIcon name).
    property string iconName
    /// The wide form, for the dialogs that hold a list of people.
    property bool wide: false
    property Component body

    /// Asks the owner to close the dialog: the close button, a press on the backdrop.
    signal closeRequested()

    readonly property bool open: dialogKey !== ""
    property string shownKey
    property Item remembered: null

    visible: open
    onWidthChanged: if (open) backdrop.capture()
    onHeightChanged: if (open) backdrop.capture()

    function followDialog() {
        if (dialogKey === shownKey)
            return;
        if (shownKey !== "" && remembered)
            remembered.forceActiveFocus();
        shownKey = dialogKey;
        if (dialogKey === "") {
            remembered = null;
            backdrop.clear();
            return;
        }
        remembered = Window.activeFocusItem;
        backdrop.capture();
        Qt.callLater(focusFirst);
    }

    /// Pictures the view behind afresh, after what it shows changed.
    function refreshBackdrop() {
        if (open)
            backdrop.capture();
    }

    function focusables() {
        return TabStops.under(panel);
    }

    function focusFirst() {
        const all = focusables();
        if (open && all.length > 0)
            all[0].forceActiveFocus(Qt.TabFocusReason);
    }

    function moveFocus(forward) {
        const all = focusables();
        if (all.length === 0)
            return;
        const at = all.findIndex(item => item.activeFocus);
        const next = forward ? (at + 1) % all.length : (at <= 0 ? all.length - 1 : at - 1);
        all[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }

    // A control that takes Tab moves the focus along the window's chain before its parents hear of the key,
    // so the panel keeps Tab and Shift+Tab as shortcuts, which come first.
    TabKeys {
        active: frame.open
        onMoved: forward => frame.moveFocus(forward)
    }

    onDialogKeyChanged: followDialog()

    BackdropBlur {
        id: backdrop

        anchors.fill: parent
        source: frame.backdropSource
        radius: Theme.shapes.dialogBackdropBlur
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.dashboard.dialogBackdrop
    }

    MouseArea {
        // Only a press on the backdrop itself closes; the panel takes its own presses.
        anchors.fill: parent
        hoverEnabled: true
        onPressed: frame.closeRequested()
        onWheel: wheel => wheel.accepted = true
    }

    FocusScope {
        id: panel

        readonly property int margin: Theme.shapes.dialogBackdropMargin
        readonly property int padding: Theme.shapes.dialogPadding

        anchors.centerIn: parent
        width: Math.min(frame.wide ? Theme.shapes.dialogWideWidth : Theme.shapes.dialogWidth,
                        frame.width - 2 * margin)
        height: Math.min(content.implicitHeight + 2 * padding, frame.height * Theme.shapes.dialogMaxHeight,
                         frame.height - 2 * margin)
        Accessible.role: Accessible.Dialog
        Accessible.name: frame.title

        Rectangle {
            anchors.fill: parent
            radius: Theme.shapes.dialogRadius
            color: Theme.dashboard.dialog
            border.width: 1
            border.color: Theme.dashboard.dialogBorder
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }

        DashButtonBase {
            id: closeButton

            z: 1
            anchors { right: parent.right; top: parent.top; margins: 14 }
            width: 32
            height: 32
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close dialog")
            onClicked: frame.closeRequested()

            HoverHandler { cursorShape: Qt.PointingHandCursor }

            background: Rectangle {
                radius: 8
                color: closeButton.hovered ? Theme.dashboard.tabGroup : "transparent"
                DashFocusRing {
                    shown: closeButton.visualFocus
                    cornerRadius: 8
                }
            }
            contentItem: Item {
                DashIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 18
                    color: Theme.dashboard.mutedText
                }
            }
        }

        Flickable {
            anchors { fill: parent; margins: panel.padding }
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: DashScrollBar {}

            Column {
                id: content

                width: parent.width
                spacing: 18

                Rectangle {
                    width: Theme.shapes.dialogSymbolTileSize
                    height: width
                    radius: Theme.shapes.dialogSymbolTileRadius
                    color: Theme.dashboard.dialogSymbolTile

                    DashIcon {
                        anchors.centerIn: parent
                        name: frame.iconName
                        size: 24
                        color: Theme.dashboard.accent
                    }
                }
                PlainText {
                    width: parent.width
                    text: frame.title
                    color: Theme.dashboard.text
                    font: Theme.type.dialogTitle
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Repeater {
                    // A new body each time the dialog changes, even to another of the same kind: a new model
                    // makes the delegate again, and the body's own state goes with the old one.
                    model: frame.dialogKey !== "" ? [frame.dialogKey] : []

                    Loader {
                        width: content.width
                        sourceComponent: frame.body
                    }
                }
            }
        }
    }
}
