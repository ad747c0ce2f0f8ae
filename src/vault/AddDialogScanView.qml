// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Dialogs
import QtMultimedia
import Orvane

// The add dialog's scan mode: the camera area with its live preview, the camera and import buttons, manual
// entry, the note that decoding stays on the device, and the message.
Column {
    id: scan

    required property AddDialog dialog

    readonly property bool cameraOn: dialog.cameraState !== AddDialog.Idle

    spacing: 16

    PlainText {
        width: parent.width
        text: qsTr("Scan the QR code from a service’s authenticator settings. Or import an image from this device.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.WordWrap
    }

    // Between the codes of a Google Authenticator export: what is read and what is still to scan.
    Text {
        width: parent.width
        visible: text !== ""
        text: scan.dialog.accountImport && scan.dialog.accountImport.batchIncomplete
              ? scan.dialog.accountImport.batchProgress : ""
        textFormat: Text.PlainText
        color: Theme.dashboard.pendingNoticeText
        font: Theme.type.button
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        id: cameraArea

        width: parent.width
        height: 230
        radius: 12
        color: scan.cameraOn ? Theme.dashboard.toast : Theme.dashboard.tabGroup
        border.width: scan.cameraOn ? 0 : 1
        border.color: Theme.dashboard.hairline
        clip: true

        VideoOutput {
            id: preview

            anchors.fill: parent
            visible: scan.cameraOn
            fillMode: VideoOutput.PreserveAspectCrop
            Accessible.role: Accessible.Animation
            Accessible.name: qsTr("QR camera preview")
            Component.onCompleted: scan.dialog.setPreview(videoSink)
        }

        // The guide: the whole frame is scanned, the square only shows where to hold the code.
        Rectangle {
            visible: scan.cameraOn
            anchors.centerIn: parent
            width: 150
            height: 150
            radius: 14
            color: "transparent"
            border.width: 2
            border.color: Theme.dashboard.cameraOverlay
            opacity: 0.9
        }

        PlainText {
            visible: scan.cameraOn
            anchors { bottom: parent.bottom; bottomMargin: 12; horizontalCenter: parent.horizontalCenter }
            text: scan.dialog.cameraHint
            color: Theme.dashboard.cameraOverlay
            font: Theme.type.runningText
            style: Text.Raised
            styleColor: Theme.dashboard.cameraOverlayShadow
        }

        Column {
            visible: !scan.cameraOn
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 8

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 48
                height: 48
                radius: 13
                color: Theme.dashboard.dialogSymbolTile

                DashIcon {
                    anchors.centerIn: parent
                    name: "scan"
                    size: 24
                    color: Theme.dashboard.accent
                }
            }
            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Scan an authenticator QR")
                color: Theme.dashboard.text
                font: Theme.type.cardTitle
            }
            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Your digital key stays on this device until you save.")
                color: Theme.dashboard.mutedText
                font: Theme.type.runningText
                wrapMode: Text.WordWrap
            }
        }
    }

    Row {
        width: parent.width
        spacing: 10

        DashButton {
            width: (parent.width - parent.spacing) / 2
            iconName: "camera"
            text: scan.dialog.cameraButtonText
            enabled: scan.dialog.cameraButtonEnabled
            onClicked: scan.dialog.pressCameraButton()
        }
        DashButton {
            width: (parent.width - parent.spacing) / 2
            look: DashButton.Look.Secondary
            iconName: "image"
            text: scan.dialog.importButtonText
            enabled: !scan.dialog.busy
            onClicked: chooser.open()
        }
    }

    FileDialog {
        id: chooser

        title: qsTr("Import QR image")
        fileMode: FileDialog.OpenFile
        nameFilters: scan.dialog.imageFilters
        // Each choice is read afresh, the same file twice included.
        onAccepted: scan.dialog.importImage(selectedFile)
    }

    DashTextButton {
        width: parent.width
        framed: true
        iconName: "image"
        trailingArrow: true
        text: qsTr("Import from another app")
        enabled: !scan.dialog.busy
        onClicked: exportChooser.open()
    }

    FileDialog {
        id: exportChooser

        title: qsTr("Import from another app")
        fileMode: FileDialog.OpenFile
        nameFilters: scan.dialog.exportFilters
        onAccepted: scan.dialog.importExportFile(selectedFile)
    }

    DashTextButton {
        width: parent.width
        framed: true
        iconName: "keyboard"
        trailingArrow: true
        text: qsTr("Enter setup key manually")
        enabled: !scan.dialog.busy
        onClicked: scan.dialog.enterManually()
    }

    Row {
        width: parent.width
        spacing: 8

        DashIcon {
            name: "shieldCheck"
            size: 16
            color: Theme.dashboard.mutedText
        }
        PlainText {
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("QR decoding happens locally. No external decoding service is used.")
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
    }

    DashAlert {
        width: parent.width
        text: scan.dialog.error
    }
}
