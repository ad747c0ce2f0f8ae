// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The registration form's note on the legal pages, whose two links open in the person's browser.
Flow {
    id: note

    readonly property var terms: DesktopHost.termsOfUse
    readonly property var privacy: DesktopHost.privacyPolicy

    spacing: 4

    component NoteText: PlainText {
        color: Theme.signIn.text
        opacity: 0.78
        font.family: Theme.textFace
        font.pixelSize: Theme.signInLayout.noteTextSize
    }
    component NoteLink: ExternalLink {
        color: Theme.signIn.primaryButton
        font.family: Theme.textFace
        font.pixelSize: Theme.signInLayout.noteTextSize
        font.weight: Font.DemiBold

        FocusOutline {
            cornerRadius: 2
            shown: parent.activeFocus
        }
    }

    NoteText {
        text: qsTr("By creating an account you agree to the")
    }
    NoteLink {
        label: note.terms.label
        address: note.terms.url
    }
    NoteText {
        //: Between the links to the terms of use and the privacy policy.
        text: qsTr("and")
    }
    Row {
        NoteLink {
            label: note.privacy.label
            address: note.privacy.url
        }
        NoteText {
            text: "."
        }
    }
}
