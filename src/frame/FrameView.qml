// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// Everything inside the window: the view the route frame chose, and the history steps a desktop user
// expects (Alt+Left and Alt+Right, and the mouse's back and forward buttons).
Item {
    id: frameView

    required property RouteFrame frame

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (frameView.frame.view) {
            case RouteFrame.Loading:
                return loadingScreen;
            case RouteFrame.Dashboard:
                return vault;
            default:
                return framedPage;
            }
        }
    }

    Component {
        id: loadingScreen

        LoadingScreen {}
    }
    Component {
        id: vault

        // Loaded by its address rather than named here: the dashboard's many types are then compiled when a
        // dashboard first opens, not before the sign-in page's first frame.
        Loader {
            Component.onCompleted: setSource(Qt.resolvedUrl("DashboardFrame.qml"), {frame: frameView.frame})
        }
    }
    Component {
        id: framedPage

        PageFrame {
            frame: frameView.frame
            mainComponent: frameView.frame.view === RouteFrame.NotFound ? notFound : signIn
        }
    }
    Component {
        id: signIn

        // One view for each page: the frame starts a new page after every change of route, and a view never
        // sees its page go away under it. The frame tells of many changes at once, so the view is made again
        // only when the page itself is another.
        Loader {
            readonly property SignInPage page: frameView.frame.signInPage

            function showPage() {
                if (page)
                    setSource(Qt.resolvedUrl("SignInView.qml"), {frame: frameView.frame, page: page});
                else
                    source = "";
            }

            onPageChanged: showPage()
            Component.onCompleted: showPage()
        }
    }
    Component {
        id: notFound

        NotFoundPage {
            frame: frameView.frame
        }
    }

    Shortcut {
        sequence: "Alt+Left"
        onActivated: frameView.frame.back()
    }
    Shortcut {
        sequence: "Alt+Right"
        onActivated: frameView.frame.forward()
    }
    // On top of everything, yet it takes only the two history buttons: every other press passes through.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton | Qt.ForwardButton
        onPressed: mouse => {
            if (mouse.button === Qt.BackButton)
                frameView.frame.back();
            else
                frameView.frame.forward();
        }
    }
}
