// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The story column of the sign-in page: the same in every mode apart from its heading.
Rectangle {
    id: card

    required property SignInPage page
    property bool equalColumns: false

    readonly property int padding: equalColumns ? Theme.signInLayout.equalStoryCardPadding : Theme.signInLayout.storyCardPadding
    readonly property int titleSize: equalColumns ? Theme.signInLayout.equalStoryTitleSize : Math.round(Math.max(Theme.signInLayout.storyTitleMinSize, Math.min(Theme.signInLayout.storyTitleMaxSize, Window.width * Theme.signInLayout.storyTitleScale)))

    implicitHeight: Math.max(equalColumns ? Theme.signInLayout.equalStoryCardMinHeight : Theme.signInLayout.storyCardMinHeight, story.implicitHeight + symbol.height + caption.implicitHeight + 2 * padding + 64)
    radius: Theme.signInLayout.storyCardRadius
    color: Theme.signIn.storyCard

    Column {
        id: story

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 20

        PlainText {
            width: parent.width
            text: qsTr("YOUR DIGITAL KEYS, IN ONE PLACE")
            wrapMode: Text.Wrap
            color: Theme.signIn.primaryButton
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.eyebrowTextSize
            font.weight: Font.DemiBold
            font.letterSpacing: 1.6
        }

        Column {
            width: parent.width
            Accessible.role: Accessible.Heading
            Accessible.name: card.page.storyTitle + " " + card.page.storyEmphasis.replace("\n", " ")

            PlainText {
                width: parent.width
                text: card.page.storyTitle
                wrapMode: Text.Wrap
                color: Theme.signIn.text
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(card.titleSize * 1.1)
                font.family: Theme.displayFace
                font.pixelSize: card.titleSize
                font.weight: Font.ExtraBold
                font.letterSpacing: Theme.signInLayout.storyTitleLetterSpacing
            }
            PlainText {
                width: parent.width
                text: card.page.storyEmphasis
                wrapMode: Text.Wrap
                color: Theme.signIn.primaryButton
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(card.titleSize * 1.1)
                font.family: Theme.displayFace
                font.pixelSize: card.titleSize
                font.weight: Font.ExtraBold
                font.letterSpacing: Theme.signInLayout.storyTitleLetterSpacing
            }
        }

        PlainText {
            width: parent.width
            text: qsTr("Secure codes. Shared access.\nOne less thing to worry about.")
            wrapMode: Text.Wrap
            color: Theme.signIn.text
            opacity: 0.78
            lineHeight: 1.5
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.storySubtitleSize
        }
    }

    // A large shield with its check inside a ring: decoration only.
    Rectangle {
        id: symbol

        anchors.right: parent.right
        anchors.rightMargin: card.padding
        anchors.bottom: caption.top
        anchors.bottomMargin: 24
        width: Theme.signInLayout.ringSymbolSize
        height: width
        radius: width / 2
        color: "transparent"
        border.width: 1.5
        border.color: Theme.signIn.primaryButton
        opacity: 0.85
        Accessible.ignored: true

        LineIcon {
            anchors.centerIn: parent
            name: "shieldCheck"
            size: parent.width * 0.52
            lineWidth: 2.5
            color: Theme.signIn.primaryButton
        }
    }

    Row {
        id: caption

        x: card.padding
        anchors.bottom: parent.bottom
        anchors.bottomMargin: card.padding
        width: card.width - 2 * card.padding

        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "lock"
            size: 14
            color: Theme.signIn.primaryButton
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 14
            text: qsTr(" Thoughtfully protected. Intentionally shared.")
            wrapMode: Text.Wrap
            color: Theme.signIn.text
            opacity: 0.78
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.storyTaglineSize
        }
    }
}
