// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// One account on the Accounts page: its mark, name and login with the menu button; the code with the copy
// button and the countdown; the category chip and who shares it.
Rectangle {
    id: card

    required property DashboardState state
    required property DashboardMetrics metrics
    required property AccountsPage page
    required property CountdownMotion countdown

    property string countdownText
    property string accountId
    property string name
    property string login
    property string logo
    property string logoStyleHook
    property string codeText
    property bool canCopy
    property bool copied
    property string codeError
    property string category
    property int categoryKind
    property bool shared
    property var memberInitials: []
    property string shareText
    property string manageLabel
    property string copyLabel

    radius: Theme.shapes.cardRadius
    color: Theme.dashboard.card
    border.width: 1
    border.color: Theme.dashboard.cardBorder
    Accessible.role: Accessible.Grouping
    Accessible.name: name

    // The header's mark, name and menu, the code panel, and the footer's chip and sharing sit straight on the
    // card, placed from one another: an item around each group would draw nothing and cost the scene graph a
    // node on every frame.
    ServiceLogo {
        id: mark

        x: card.metrics.cardHeaderHorizontal
        y: card.metrics.cardHeaderVertical
        kind: card.logo
        styleHook: card.logoStyleHook
    }
    Column {
        anchors { left: mark.right; leftMargin: 12; right: menu.left; rightMargin: 8; verticalCenter: mark.verticalCenter }
        spacing: 2

        PlainText {
            width: parent.width
            text: card.name
            color: Theme.dashboard.text
            font: Theme.type.cardTitle
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        PlainText {
            width: parent.width
            text: card.login
            color: Theme.dashboard.mutedText
            font.family: Theme.textFace
            font.pixelSize: Theme.textSize.detail
            elide: Text.ElideRight
        }
    }
    DashIconButton {
        id: menu

        anchors { right: parent.right; rightMargin: card.metrics.cardHeaderHorizontal; verticalCenter: mark.verticalCenter }
        width: 30
        height: 30
        iconName: "ellipsis"
        iconSize: 18
        Accessible.name: card.manageLabel
        onClicked: card.state.navigation.openDialog(Navigation.Manage, card.accountId)
    }

    Rectangle {
        id: codePanel

        readonly property int padding: card.metrics.codePanelPadding

        x: card.metrics.codePanelInset
        // Below the header's 36 pixels.
        y: 2 * card.metrics.cardHeaderVertical + 36
        width: card.width - 2 * x
        height: 2 * padding + 10 + 4 + codeLine.height + 10 + 10
        radius: Theme.shapes.codePanelRadius
        color: Theme.dashboard.codePanel
        border.width: 1
        border.color: Theme.dashboard.codePanelBorder

        PlainText {
            id: caption

            x: codePanel.padding
            y: codePanel.padding
            height: 10
            text: qsTr("VERIFICATION CODE")
            color: Theme.dashboard.mutedText
            font.family: Theme.textFace
            font.pixelSize: Theme.textSize.tiny
            font.weight: Font.DemiBold
            font.letterSpacing: 1.3
        }

        Row {
            id: codeLine

            anchors { left: caption.left; right: copyButton.left; rightMargin: 8; top: caption.bottom; topMargin: 4 }
            height: Math.round(card.metrics.codeSize * Theme.type.oneTimeCodeLineHeight)
            spacing: 10

            TabularText {
                id: code

                anchors.verticalCenter: parent.verticalCenter
                text: card.codeText
                color: Theme.dashboard.codeDigits
                font.family: Theme.displayFace
                font.weight: Theme.type.oneTimeCode.weight
                font.pixelSize: card.metrics.codeSize
                characterSpacing: card.metrics.codeSpacing
                // What the toast after a failed copy tells a person to do.
                selectable: true
                onCopyRequested: text => card.state.copySelectedText(text)
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                visible: card.codeError !== "" && width > 40
                width: parent.width - code.width - parent.spacing
                text: card.codeError
                color: Theme.dashboard.mutedText
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.small
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        DashIconButton {
            id: copyButton

            anchors { right: parent.right; rightMargin: codePanel.padding; verticalCenter: codeLine.verticalCenter }
            width: 34
            height: 34
            enabled: card.canCopy
            opacity: enabled ? 1 : Theme.shapes.disabledOpacity
            iconName: card.copied ? "check" : "copy"
            iconColor: card.copied ? Theme.dashboard.accent : Theme.dashboard.codeDigits
            cornerRadius: 9
            fill: card.copied ? Theme.dashboard.dialogSymbolTile : Theme.dashboard.secondaryButton
            hoverFill: card.copied ? Theme.dashboard.dialogSymbolTile : Theme.dashboard.tabGroup
            borderWidth: 1
            borderColor: card.copied ? Theme.dashboard.dialogSymbolTile : Theme.dashboard.secondaryButtonBorder
            Accessible.name: card.copyLabel
            onClicked: card.state.copyCodeOf(card.accountId)
        }

        Item {
            id: countdownRow

            anchors { left: caption.left; right: parent.right; rightMargin: codePanel.padding; top: codeLine.bottom; topMargin: 10 }
            height: 10

            Rectangle {
                id: track

                // The seconds keep a place two figures wide, whatever they show.
                anchors { left: parent.left; right: parent.right; rightMargin: 8 + 16; verticalCenter: parent.verticalCenter }
                height: Theme.shapes.countdownBarHeight
                radius: Theme.shapes.countdownBarRadius
                color: Theme.dashboard.countdownTrack

                // It changes length six times a second on every card in view, and the software scene graph paints
                // a rounded Rectangle's corners anew on each change. There, at one pixel per point, where the two
                // draw the same pixels, it is a bar drawn from one picture; elsewhere the Rectangle itself.
                Loader {
                    width: Math.round(track.width * card.countdown.fraction)
                    height: parent.height
                    sourceComponent: GraphicsInfo.api === GraphicsInfo.Software && Screen.devicePixelRatio === 1
                                     ? pictureFill : rectangleFill
                }
                Component {
                    id: pictureFill

                    RoundedBar {
                        radius: track.radius
                        color: Theme.dashboard.countdownFill
                    }
                }
                Component {
                    id: rectangleFill

                    Rectangle {
                        radius: track.radius
                        color: Theme.dashboard.countdownFill
                    }
                }
            }
            TabularText {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: card.countdownText
                color: Theme.dashboard.mutedText
                font.family: Theme.textFace
                font.pixelSize: Theme.shapes.countdownSecondsSize
                font.weight: Font.Medium
            }
        }
    }

    Rectangle {
        id: divider

        anchors { left: parent.left; right: parent.right; top: codePanel.bottom; topMargin: 14 }
        height: 1
        color: Theme.dashboard.cardBorder
    }

    // The footer is 22 pixels high, its chip 20 in the middle of it.
    Rectangle {
        id: chip

        readonly property bool personal: card.categoryKind === AccountCardModel.PersonalCategory

        anchors {
            left: parent.left; leftMargin: card.metrics.cardFooterHorizontal
            top: divider.bottom; topMargin: card.metrics.cardFooterVertical + 1
        }
        width: chipRow.implicitWidth + 16
        height: 20
        radius: 10
        color: personal ? Theme.dashboard.personalChip : Theme.dashboard.chip

        // The category after its dot: the dot sits in the text's padding, with no row around the two.
        PlainText {
            id: chipRow

            anchors.centerIn: parent
            leftPadding: 5 + 5
            text: card.category
            color: chip.personal ? Theme.dashboard.personalChipText : Theme.dashboard.chipText
            font: Theme.type.chip

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 5
                height: 5
                radius: 2.5
                color: chipRow.color
            }
        }
    }

    // A card shows one of the two: who it is shared with, or that only its owner has it.
    Loader {
        anchors { right: parent.right; rightMargin: card.metrics.cardFooterHorizontal; verticalCenter: chip.verticalCenter }
        sourceComponent: card.shared ? sharedWith : onlyYou
    }

    Component {
        id: sharedWith

        DashIconButton {
            height: 22
            width: shareRow.implicitWidth + 8
            cornerRadius: 11
            Accessible.name: card.shareText
            onClicked: card.state.navigation.openDialog(Navigation.Share, card.accountId)

            // The people it is shared with and how many, in place of an icon.
            contentItem: Item {
                Row {
                    id: shareRow

                    anchors.centerIn: parent
                    spacing: 6

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: -5

                        Repeater {
                            model: card.memberInitials

                            Rectangle {
                                required property string modelData
                                required property int index

                                width: 18
                                height: 18
                                radius: 9
                                color: Theme.dashboard.memberAvatarFills[index]
                                border.width: 1.5
                                border.color: Theme.dashboard.card

                                PlainText {
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    color: Theme.dashboard.codeDigits
                                    font.family: Theme.textFace
                                    font.pixelSize: Theme.textSize.tiny
                                    font.bold: true
                                }
                            }
                        }
                    }
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.shareText
                        color: Theme.dashboard.mutedText
                        font: Theme.type.chip
                    }
                }
            }
        }
    }

    Component {
        id: onlyYou

        // The lock sits in the text's padding, with no row around the two.
        PlainText {
            leftPadding: 11 + 5
            text: qsTr("Only you")
            color: Theme.dashboard.mutedText
            font: Theme.type.chip

            DashIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "lock"
                size: 11
                color: Theme.dashboard.mutedText
            }
        }
    }
}
