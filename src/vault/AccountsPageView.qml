// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The Accounts page. The grid of cards is the body's scroller, so only the cards in view exist however
// large the vault; the heading, figures and toolbar ride above it and the notes, banner and footer below.
GridView {
    id: grid

    required property DashboardState state
    required property DashboardMetrics metrics
    /// False while nothing is on screen: the countdown then stops moving.
    required property bool drawing

    required property AccountsPage page
    /// The cards' seconds: they stay as they were while nothing is on screen, where each change would still
    /// draw a frame on a display that keeps the window mapped.
    property string countdownText
    /// The content column: what the header, the footer and the cards fill.
    readonly property real innerWidth: width - leftMargin - metrics.contentEndPadding

    function scrollToTop() {
        headerInPlace.scrollToTop();
    }

    function focusSearch() {
        headerItem.focusSearch();
        keyboardFocus.showFocus();
    }

    leftMargin: metrics.sidePadding
    // Each cell carries the gap after its card, so the last one reaches into the space beside the content;
    // the view counts its columns from the width inside its margins.
    rightMargin: metrics.contentEndPadding - metrics.gridGap
    topMargin: metrics.topPadding
    bottomMargin: metrics.bottomPadding
    cellWidth: Math.floor((innerWidth + metrics.gridGap) / metrics.gridColumns)
    cellHeight: metrics.cardHeight + metrics.gridGap
    // Only the cards in view exist: each one kept ready beyond the edge would still have its countdown and
    // code updated on every step while nobody sees it.
    cacheBuffer: 0
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    model: page.cards
    // No current card: the view would hand the keyboard to its current card whenever the cards change, taking
    // it from the search field while a person types.
    currentIndex: -1
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Your accounts")

    ScrollBar.vertical: DashScrollBar {}

    KeyboardFocusInView {
        id: keyboardFocus

        flickable: grid
        // A card's control shows with its whole card.
        revealFor: item => {
            const part = tabOrder.partOf(item);
            return part >= 0 && part < grid.count ? grid.itemAtIndex(part) : item;
        }
    }

    CardTabOrder {
        id: tabOrder

        grid: grid
        active: grid.state.navigation.dialog === Navigation.None
    }

    HeaderInPlace {
        id: headerInPlace

        view: grid
    }

    Binding {
        target: grid.page.cards
        property: "addCardInGrid"
        value: !grid.metrics.addCardAsStrip
    }

    Binding on countdownText {
        value: grid.page.countdownText
        when: grid.drawing
        restoreMode: Binding.RestoreNone
    }

    CountdownMotion {
        id: countdownMotion

        duration: Theme.motion.countdownDuration
        animated: grid.drawing && !Theme.reducedMotion

        // A window that stays mapped while minimised (there is no window manager to unmap it) would
        // otherwise draw the bars' every step.
        Binding on target {
            value: grid.page.countdownFraction
            when: grid.drawing
            restoreMode: Binding.RestoreNone
        }
    }

    header: AccountsPageHeader {
        width: grid.innerWidth
        state: grid.state
        page: grid.page
        metrics: grid.metrics
    }

    footer: Column {
        width: grid.innerWidth
        spacing: 24

        AddAccountCard {
            visible: grid.metrics.addCardAsStrip
            width: parent.width
            state: grid.state
            strip: true
        }
        PlainText {
            visible: text !== ""
            width: parent.width
            text: grid.page.emptyNote
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        TeamBanner {
            width: parent.width
            state: grid.state
        }
        AccountsFooterLine {
            width: parent.width
            noteShown: grid.metrics.footerNoteShown
        }
        RailPlace {
            shown: grid.metrics.railBelow
            width: parent.width
            state: grid.state
            stacked: true
        }
    }

    delegate: Item {
        id: cell

        required property int index
        required property bool addCard
        required property string accountId
        required property string name
        required property string login
        required property string logo
        required property string logoStyleHook
        required property string codeText
        required property bool canCopy
        required property bool copied
        required property string codeError
        required property string category
        required property int categoryKind
        required property bool shared
        required property var memberInitials
        required property string shareText
        required property string manageLabel
        required property string copyLabel
        required property real entranceAt

        width: grid.cellWidth
        height: grid.cellHeight

        Loader {
            id: content

            width: grid.cellWidth - grid.metrics.gridGap
            height: grid.metrics.cardHeight
            sourceComponent: cell.addCard ? addCardCell : accountCard
            // Nothing of a card reaches past its edge; clipped, it is skipped by the hover that Qt Quick sends
            // again on every frame that changes anything, unless the pointer is on it.
            clip: true

            transform: Translate { id: rise }

            Component.onCompleted: {
                // A card enters 45 ms after the one before it, counted from when it joined the grid; one
                // made later by scrolling only finishes an entrance already under way, if any.
                const duration = Theme.motion.cardEntranceDuration;
                const wait = cell.entranceAt - grid.page.now();
                if (cell.addCard || Theme.reducedMotion || wait + duration <= 0)
                    return;
                content.opacity = 0;
                rise.y = Theme.motion.cardRise;
                pause.duration = Math.max(0, wait);
                entrance.start();
            }

            SequentialAnimation {
                id: entrance

                PauseAnimation { id: pause }
                ParallelAnimation {
                    NumberAnimation { target: content; property: "opacity"; to: 1; duration: Theme.motion.cardEntranceDuration; easing.type: Easing.OutCubic }
                    NumberAnimation { target: rise; property: "y"; to: 0; duration: Theme.motion.cardEntranceDuration; easing.type: Easing.OutCubic }
                }
            }
        }

        Component {
            id: accountCard

            AccountCard {
                state: grid.state
                metrics: grid.metrics
                page: grid.page
                countdown: countdownMotion
                countdownText: grid.countdownText
                accountId: cell.accountId
                name: cell.name
                login: cell.login
                logo: cell.logo
                logoStyleHook: cell.logoStyleHook
                canCopy: cell.canCopy
                copied: cell.copied
                codeError: cell.codeError
                category: cell.category
                categoryKind: cell.categoryKind
                shared: cell.shared
                memberInitials: cell.memberInitials
                shareText: cell.shareText
                manageLabel: cell.manageLabel
                copyLabel: cell.copyLabel

                // Like the countdown, the code stands still while the window is away.
                Binding on codeText {
                    value: cell.codeText
                    when: grid.drawing
                    restoreMode: Binding.RestoreNone
                }
            }
        }

        Component {
            id: addCardCell

            AddAccountCard {
                state: grid.state
            }
        }
    }
}
