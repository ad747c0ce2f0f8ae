// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The one window. The route frame fills it; the window's title follows the page's.
Window {
    id: window

    required property RouteFrame frame

    objectName: "main"
    title: frame.windowTitle
    width: WindowSize.opening.width
    height: WindowSize.opening.height
    minimumWidth: WindowSize.minimum.width
    minimumHeight: WindowSize.minimum.height
    visible: true
    // Painted by the scene graph before anything else, so the first frame is already the page colour.
    color: Theme.dashboard.rootBackground

    // The system menu bar exists on macOS; elsewhere Qt has no native one, and text fields keep their
    // own undo, redo, cut, copy, paste and select-all shortcuts. Loaded by address, so that other systems
    // never load the menu's modules at start-up.
    Loader {
        active: Qt.platform.os === "osx"
        source: "AppMenu.qml"
        onLoaded: item.window = window
    }

    FrameView {
        objectName: "content"
        anchors.fill: parent
        frame: window.frame
    }
}
