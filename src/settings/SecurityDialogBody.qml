// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The security dialog: how the keys and the sign-in are kept, with the way to the privacy policy.
Column {
    id: body

    readonly property var privacy: DesktopHost.privacyPolicy

    spacing: 18

    PlainText {
        width: parent.width
        text: qsTr("Authenticator keys are encrypted with AES-256-GCM on the server. Each code request checks the signed-in person’s access.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        lineHeight: Theme.type.runningTextLineHeight
        wrapMode: Text.WordWrap
    }
    NumberedGuide {
        width: parent.width
        steps: [
            { title: qsTr("Your keys stay private"), line: qsTr("Shared members receive codes, never the setup key.") },
            { title: qsTr("Access stays in your hands"), line: qsTr("Owners can grant and revoke access per account.") },
            { title: qsTr("Firebase manages your sign-in"),
              line: qsTr("Firebase verifies your identity. Email verification is required before opening the vault.") }
        ]
    }
    Flow {
        width: parent.width

        Repeater {
            // Word by word, so the note wraps like running text around its link.
            //: Runs on into the link to the privacy policy.
            model: qsTr("Firebase handles sign-in and verification emails. Orvane stores your email address and your encrypted authenticator keys — see the").split(" ")

            PlainText {
                required property string modelData

                text: modelData + " "
                color: Theme.dashboard.mutedText
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.running
            }
        }
        Row {
            ExternalLink {
                label: qsTr("privacy policy")
                address: body.privacy.url
                color: Theme.dashboard.accent
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.running

                DashFocusRing {
                    shown: parent.activeFocus
                    cornerRadius: 2
                }
            }
            PlainText {
                text: "."
                color: Theme.dashboard.mutedText
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.running
            }
        }
    }
}
