// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Window
import Orvane
import "TabStops.js" as TabStops

// The add dialog's body inside the dashboard's dialog frame: the scan view, the review form or the import of
// many accounts. A hidden or
// minimised window stops the camera.
Item {
    id: view

    required property AddDialog dialog

    implicitHeight: dialog.mode === AddDialog.Scan ? scan.implicitHeight
                  : dialog.mode === AddDialog.Review ? review.implicitHeight : accountImport.implicitHeight

    // The control that switched the view goes with it: the keyboard moves on into the view shown, at the review
    // form's first field or the scan view's first control, so that what is typed next is not lost.
    // Later, once the new view shows.
    function focusShownView() {
        if (dialog.mode === AddDialog.Review) {
            review.focusFirstField();
            return;
        }
        const stops = TabStops.under(scan);
        if (stops.length > 0)
            stops[0].forceActiveFocus(Qt.TabFocusReason);
    }

    Connections {
        target: view.dialog

        function onModeChanged() {
            Qt.callLater(view.focusShownView);
        }
    }

    Connections {
        target: view.Window.window

        function onVisibilityChanged(visibility) {
            if (visibility === Window.Hidden || visibility === Window.Minimized)
                view.dialog.pageHidden();
        }
    }

    AddDialogScanView {
        id: scan

        width: parent.width
        visible: view.dialog.mode === AddDialog.Scan
        dialog: view.dialog
    }

    AddDialogReviewView {
        id: review

        width: parent.width
        visible: view.dialog.mode === AddDialog.Review
        dialog: view.dialog
    }

    Loader {
        id: accountImport

        width: parent.width
        active: view.dialog.mode === AddDialog.Import
        visible: active
        sourceComponent: AddDialogImportView {
            dialog: view.dialog
        }
    }
}
