// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls as Controls
import Qt.labs.platform

// The application menu in the system's menu bar. The system adds Services, Hide and Hide Others to the
// application menu around the About and Quit roles.
MenuBar {
    id: menuBar

    function editFocused(command) {
        const item = window.activeFocusItem;
        if (item && typeof item[command] === "function")
            item[command]();
    }

    Menu {
        title: Qt.application.name

        MenuItem {
            text: qsTr("About %1").arg(Qt.application.name)
            role: MenuItem.AboutRole
            onTriggered: about.open()
        }
        MenuItem {
            text: qsTr("Quit %1").arg(Qt.application.name)
            role: MenuItem.QuitRole
            shortcut: StandardKey.Quit
            onTriggered: Qt.quit()
        }
    }

    Menu {
        title: qsTr("File")

        MenuItem {
            text: qsTr("Close Window")
            shortcut: StandardKey.Close
            onTriggered: window.close()
        }
    }

    Menu {
        title: qsTr("Edit")

        MenuItem {
            text: qsTr("Undo")
            shortcut: StandardKey.Undo
            onTriggered: menuBar.editFocused("undo")
        }
        MenuItem {
            text: qsTr("Redo")
            shortcut: StandardKey.Redo
            onTriggered: menuBar.editFocused("redo")
        }
        MenuSeparator {}
        MenuItem {
            text: qsTr("Cut")
            shortcut: StandardKey.Cut
            onTriggered: menuBar.editFocused("cut")
        }
        MenuItem {
            text: qsTr("Copy")
            shortcut: StandardKey.Copy
            onTriggered: menuBar.editFocused("copy")
        }
        MenuItem {
            text: qsTr("Paste")
            shortcut: StandardKey.Paste
            onTriggered: menuBar.editFocused("paste")
        }
        MenuItem {
            text: qsTr("Select All")
            shortcut: StandardKey.SelectAll
            onTriggered: menuBar.editFocused("selectAll")
        }
    }

    Menu {
        title: qsTr("View")

        MenuItem {
            text: qsTr("Full Screen")
            shortcut: StandardKey.FullScreen
            onTriggered: window.visibility = window.visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen
        }
    }

    Menu {
        title: qsTr("Window")

        MenuItem {
            text: qsTr("Minimize")
            shortcut: "Ctrl+M"
            onTriggered: window.showMinimized()
        }
        MenuItem {
            text: qsTr("Zoom")
            onTriggered: window.visibility === Window.Maximized ? window.showNormal() : window.showMaximized()
        }
        MenuSeparator {}
        MenuItem {
            text: qsTr("Close Window")
            onTriggered: window.close()
        }
    }

    Menu {
        title: qsTr("Help")
    }

    property Controls.Dialog about: Controls.Dialog {
        parent: window.contentItem
        anchors.centerIn: parent
        modal: true
        title: Qt.application.name
        standardButtons: Controls.Dialog.Ok

        Controls.Label {
            text: qsTr("Version %1").arg(Qt.application.version)
        }
    }
}
