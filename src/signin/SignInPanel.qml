// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The form column of the sign-in page in its four modes: heading, form, the links below it and the foot
// line. It lays out and binds; the page decides what each mode shows and does. What one mode alone shows is
// made only while that mode is on, so the first page does not build and hide the other modes' controls.
Column {
    id: panel

    required property RouteFrame frame
    required property SignInPage page
    property int titleSize: Theme.signInLayout.formTitleSize

    readonly property bool verification: page.mode === SignInPage.Verification
    readonly property bool reset: page.mode === SignInPage.Reset
    readonly property bool registration: page.mode === SignInPage.Registration
    readonly property bool signIn: page.mode === SignInPage.SignIn

    // Submits, then takes the keyboard to the first field whose rule stopped the form, as a browser does.
    function submitForm() {
        page.submit();
        const stopped = [[page.emailPrompt, emailField], [page.passwordPrompt, passwordField], [page.confirmPasswordPrompt, confirmField]].find(entry => entry[0] !== "");
        if (stopped)
            stopped[1].item.input.forceActiveFocus();
    }

    spacing: 0
    Accessible.role: Accessible.Form
    Accessible.name: page.title

    // While an action runs every control is disabled, and the pointer says so.
    HoverHandler {
        enabled: panel.page.busy
        cursorShape: Qt.WaitCursor
    }

    Rectangle {
        width: Theme.signInLayout.formIconTileSize
        height: width
        radius: Theme.signInLayout.formIconTileRadius
        color: Theme.signIn.storyCard

        LineIcon {
            anchors.centerIn: parent
            name: panel.page.icon
            size: 22
            color: Theme.signIn.primaryButton
        }
    }
    Item {
        width: 1
        height: 20
    }
    PlainText {
        width: parent.width
        text: panel.page.eyebrow
        wrapMode: Text.Wrap
        color: Theme.signIn.primaryButton
        font.family: Theme.textFace
        font.pixelSize: Theme.signInLayout.eyebrowTextSize
        font.weight: Font.DemiBold
        font.letterSpacing: 1.6
    }
    Item {
        width: 1
        height: 10
    }
    PlainText {
        width: parent.width
        text: panel.page.title
        wrapMode: Text.Wrap
        color: Theme.signIn.text
        font.family: Theme.displayFace
        font.pixelSize: panel.titleSize
        font.weight: Font.ExtraBold
        font.letterSpacing: -0.8
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Item {
        width: 1
        height: 10
    }
    PlainText {
        width: parent.width
        text: panel.page.description
        wrapMode: Text.Wrap
        color: Theme.signIn.text
        opacity: 0.78
        lineHeight: 1.4
        font.family: Theme.textFace
        font.pixelSize: Theme.signInLayout.descriptionTextSize
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        width: 1
        height: 28
    }

    Column {
        id: form

        width: parent.width
        spacing: 18

        // A field showing its prompt lifts itself above the next field, which the bubble overlaps; its Loader
        // takes that lift among the form's rows.
        Loader {
            id: emailField

            active: !panel.verification
            visible: active
            width: parent.width
            z: item ? item.z : 0
            sourceComponent: SignInField {
                label: qsTr("Email address")
                placeholder: qsTr("you@company.com")
                inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                value: panel.page.email
                prompt: panel.page.emailPrompt
                enabled: !panel.page.busy
                onEdited: text => panel.page.email = text
                onSubmitted: panel.submitForm()
            }
        }
        Loader {
            id: passwordField

            active: panel.signIn || panel.registration
            visible: active
            width: parent.width
            z: item ? item.z : 0
            sourceComponent: Column {
                readonly property alias input: password.input

                z: password.z

                spacing: 4

                SignInField {
                    id: password

                    width: parent.width
                    label: qsTr("Password")
                    hidden: true
                    hint: panel.registration ? qsTr("Use at least 6 characters.") : ""
                    value: panel.page.password
                    prompt: panel.page.passwordPrompt
                    enabled: !panel.page.busy
                    onEdited: text => panel.page.password = text
                    onSubmitted: panel.submitForm()
                }
                SignInTextButton {
                    visible: panel.signIn
                    anchors.right: parent.right
                    text: qsTr("Forgot password?")
                    enabled: !panel.page.busy
                    onClicked: panel.page.forgotPassword()
                }
            }
        }
        Loader {
            id: confirmField

            active: panel.registration
            visible: active
            width: parent.width
            z: item ? item.z : 0
            sourceComponent: SignInField {
                label: qsTr("Confirm password")
                hidden: true
                value: panel.page.confirmPassword
                prompt: panel.page.confirmPasswordPrompt
                enabled: !panel.page.busy
                onEdited: text => panel.page.confirmPassword = text
                onSubmitted: panel.submitForm()
            }
        }
        Loader {
            active: panel.page.error !== ""
            visible: active
            width: parent.width
            sourceComponent: SignInMessage {
                message: panel.page.error
                alert: true
            }
        }
        Loader {
            active: panel.page.notice !== ""
            visible: active
            width: parent.width
            sourceComponent: SignInMessage {
                message: panel.page.notice
            }
        }
        Loader {
            active: panel.registration
            visible: active
            width: parent.width
            sourceComponent: TermsNote {}
        }
        SignInButton {
            width: parent.width
            text: panel.page.submitText
            iconName: "arrowRight"
            enabled: !panel.page.busy
            onClicked: panel.submitForm()
        }
    }

    Item {
        width: 1
        height: 24
    }
    Rectangle {
        width: parent.width
        height: 1
        color: Theme.signIn.divider
    }
    Item {
        width: 1
        height: 8
    }

    Loader {
        active: panel.verification
        visible: active
        width: parent.width
        sourceComponent: Column {
            SignInTextButton {
                text: qsTr("Resend verification email")
                enabled: !panel.page.busy
                onClicked: panel.page.resendVerificationEmail()
            }
            SignInTextButton {
                text: qsTr("Use another account")
                enabled: !panel.page.busy
                onClicked: panel.page.useAnotherAccount()
            }
        }
    }
    Loader {
        active: panel.reset
        visible: active
        sourceComponent: SignInTextButton {
            text: qsTr("Back to sign in")
            iconName: "arrowLeft"
            enabled: !panel.page.busy
            onClicked: panel.page.backToSignIn()
        }
    }
    Loader {
        active: panel.signIn || panel.registration
        visible: active
        sourceComponent: Row {
            spacing: 6

            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: panel.page.switchPrompt
                color: Theme.signIn.text
                opacity: 0.78
                font.family: Theme.textFace
                font.pixelSize: Theme.signInLayout.linkButtonTextSize
            }
            TextLink {
                anchors.verticalCenter: parent.verticalCenter
                label: panel.page.switchLinkText
                textSize: Theme.signInLayout.linkButtonTextSize
                minHeight: Theme.signInLayout.linkButtonMinHeight
                cornerRadius: 2
                onActivated: panel.frame.navigate(panel.page.switchRoute)
            }
        }
    }

    Item {
        width: 1
        height: 20
    }
    Row {
        width: parent.width
        spacing: 8

        LineIcon {
            name: "shieldCheck"
            size: 16
            color: Theme.signIn.primaryButton
        }
        PlainText {
            width: parent.width - 24
            text: qsTr("Firebase secures your sign-in. Email verification protects access to your vault.")
            wrapMode: Text.Wrap
            color: Theme.signIn.text
            opacity: 0.7
            lineHeight: 1.35
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.footnoteTextSize
        }
    }
}
