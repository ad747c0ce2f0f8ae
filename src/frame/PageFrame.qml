// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The frame around the sign-in pages and the not-found page: "Skip to content" first, the header with the
// lockup and the main navigation, then the main region. There is no footer.
Rectangle {
    id: pageFrame

    required property RouteFrame frame
    // What fills the main region; it is laid out in the centred content block.
    property Component mainComponent

    // Header and body share one centred block, never wider than the layout allows.
    readonly property real blockWidth: Math.min(Theme.signInLayout.maxWidth, width - 2 * 40)
    readonly property string shownRoute: frame.route

    // Moves the view and the keyboard to the main region. It is an in-page jump: the route stays as it is.
    function skipToContent() {
        scroll.to = Math.max(0, Math.min(mainRegion.y, flick.contentHeight - flick.height));
        scroll.restart();
        mainRegion.forceActiveFocus(Qt.TabFocusReason);
    }

    color: Theme.signIn.background
    // Every change of route starts at the top of the page.
    onShownRouteChanged: {
        scroll.stop();
        flick.contentY = 0;
    }

    NumberAnimation {
        id: scroll

        target: flick
        property: "contentY"
        duration: Theme.reducedMotion ? 0 : 300
        easing.type: Easing.OutCubic
    }

    Rectangle {
        id: skipLink

        // Out of sight until the keyboard reaches it, as the first stop of the page.
        x: 16
        y: activeFocus ? 12 : -height - 16
        z: 2
        width: skipText.implicitWidth + 32
        height: skipText.implicitHeight + 20
        radius: 4
        color: Theme.signIn.primaryButton
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: qsTr("Skip to content")
        Accessible.focusable: true
        Accessible.onPressAction: pageFrame.skipToContent()
        Keys.onReturnPressed: pageFrame.skipToContent()
        Keys.onEnterPressed: pageFrame.skipToContent()

        PlainText {
            id: skipText

            anchors.centerIn: parent
            text: qsTr("Skip to content")
            color: Theme.signIn.primaryButtonText
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.skipLinkTextSize
            font.weight: Font.DemiBold
        }
        TapHandler {
            onTapped: pageFrame.skipToContent()
        }
        FocusOutline {
            cornerRadius: parent.radius
            shown: skipLink.activeFocus
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // The page's scroll bar, over the page at the right edge, shown only while the page is taller than
        // the window. Its handle can be dragged; a click beside the handle brings the handle's middle there.
        Item {
            id: scrollBar

            readonly property real size: flick.visibleArea.heightRatio
            readonly property real position: flick.visibleArea.yPosition
            readonly property real trackLength: height - 2 * 3
            // Where on the handle the pointer holds it, as a share of the page.
            property real grip: 0

            function positionAt(y) {
                return (y - 3) / trackLength;
            }
            function scrollTo(newPosition) {
                scroll.stop();
                flick.contentY = Math.max(0, Math.min(newPosition, 1 - size)) * flick.contentHeight;
            }

            // Over the page rather than in it, so that it stays put while the page scrolls.
            parent: flick
            x: flick.width - width
            width: 6 + 2 * 3
            height: flick.height
            visible: flick.contentHeight > flick.height
            Accessible.role: Accessible.ScrollBar
            Accessible.pressed: pointer.pressed
            Accessible.onIncreaseAction: scrollTo(position + 0.1)
            Accessible.onDecreaseAction: scrollTo(position - 0.1)

            Rectangle {
                x: 3
                y: 3 + scrollBar.position * scrollBar.trackLength
                width: 6
                height: scrollBar.size * scrollBar.trackLength
                radius: 3
                color: Theme.signIn.fieldBorder
                opacity: pointer.pressed || pointer.containsMouse ? 1 : 0.7
            }
            MouseArea {
                id: pointer

                anchors.fill: parent
                hoverEnabled: true
                // The page itself must not take over a drag of its scroll bar.
                preventStealing: true
                onPressed: mouse => {
                    const grip = scrollBar.positionAt(mouse.y) - scrollBar.position;
                    scrollBar.grip = grip < 0 || grip > scrollBar.size ? scrollBar.size / 2 : grip;
                }
                onPositionChanged: mouse => {
                    if (pressed)
                        scrollBar.scrollTo(scrollBar.positionAt(mouse.y) - scrollBar.grip);
                }
                onReleased: mouse => scrollBar.scrollTo(scrollBar.positionAt(mouse.y) - scrollBar.grip)
            }
        }

        Column {
            id: page

            width: flick.width

            Item {
                id: header

                width: parent.width
                height: Theme.signInLayout.headerPaddingTop + headerRow.height + Theme.signInLayout.headerPaddingBottom + 1

                Item {
                    id: headerRow

                    x: (parent.width - pageFrame.blockWidth) / 2
                    y: Theme.signInLayout.headerPaddingTop
                    width: pageFrame.blockWidth
                    height: Math.max(homeLink.height, navigation.height)

                    LinkArea {
                        id: homeLink

                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: lockup.implicitWidth
                        implicitHeight: lockup.implicitHeight
                        Accessible.name: "orvane"
                        onActivated: pageFrame.frame.navigate("/")

                        BrandLockup {
                            id: lockup

                            wordmarkSize: Theme.signInLayout.wordmarkSize
                        }
                    }

                    Row {
                        id: navigation

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 24
                        Accessible.role: Accessible.Grouping
                        Accessible.name: qsTr("Main navigation")

                        Repeater {
                            model: pageFrame.frame.navigationLinks

                            TextLink {
                                required property var modelData

                                anchors.verticalCenter: parent.verticalCenter
                                label: modelData.label
                                arrow: modelData.arrow
                                callToAction: modelData.callToAction
                                textColor: callToAction ? Theme.signIn.primaryButtonText : Theme.signIn.text
                                onActivated: pageFrame.frame.navigate(modelData.route)
                            }
                        }
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    x: headerRow.x
                    width: pageFrame.blockWidth
                    height: 1
                    color: Theme.signIn.divider
                }
            }

            Item {
                id: mainRegion

                width: parent.width
                height: mainContent.height
                Accessible.role: Accessible.Pane
                // The region takes the keyboard only from "Skip to content" and is no stop of its own; Qt would
                // send Tab from it back to the first stop of the window, a browser goes on from where it is.
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)

                Loader {
                    id: mainContent

                    x: (parent.width - pageFrame.blockWidth) / 2
                    width: pageFrame.blockWidth
                    sourceComponent: pageFrame.mainComponent
                }
            }
        }
    }
}
