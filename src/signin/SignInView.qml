// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The sign-in page in the frame's main region: the story card, then the panel with the form. From 850 to
// 1000 px of window width the two columns are equal and 5 % apart; wider, the story card takes 1.1 parts
// to the form column's one (which stays between 300 and 400 px), 9 % apart.
Item {
    id: view

    required property RouteFrame frame
    required property SignInPage page

    readonly property bool equalColumns: Window.width <= Theme.bands.signInEqualColumnsUpTo
    readonly property real gap: width * (equalColumns ? Theme.signInLayout.equalColumnGap : Theme.signInLayout.columnGap)
    readonly property real formWidth: {
        const shared = width - gap;
        if (equalColumns)
            return Math.max(Theme.signInLayout.formColumnMinWidth, shared / 2);
        const share = shared / (Theme.signInLayout.storyShare + 1);
        return Math.min(Theme.signInLayout.formColumnMaxWidth, Math.max(Theme.signInLayout.formColumnMinWidth, share));
    }
    readonly property real columnHeight: Math.max(story.implicitHeight, panel.implicitHeight)

    implicitHeight: Theme.signInLayout.bodyPaddingTop + columnHeight + Theme.signInLayout.bodyPaddingBottom

    StoryCard {
        id: story

        y: Theme.signInLayout.bodyPaddingTop
        width: view.width - view.gap - view.formWidth
        height: view.columnHeight
        page: view.page
        equalColumns: view.equalColumns
    }

    SignInPanel {
        id: panel

        x: view.width - view.formWidth
        y: Theme.signInLayout.bodyPaddingTop
        width: view.formWidth
        frame: view.frame
        page: view.page
        titleSize: view.equalColumns ? Theme.signInLayout.equalFormTitleSize : Theme.signInLayout.formTitleSize
    }
}
