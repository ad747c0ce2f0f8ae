// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A link to a page of the product's web site. It opens in the person's browser; an address the host
// refuses is dropped without a word, as a link that leads nowhere.
PlainText {
    id: link

    required property string label
    required property string address

    text: label
    color: Theme.brand.externalLink
    font.underline: hover.hovered || activeFocus
    activeFocusOnTab: true

    Accessible.role: Accessible.Link
    Accessible.name: label
    Accessible.onPressAction: activate()

    function activate() {
        DesktopHost.activateExternalLink(address);
    }

    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onSpacePressed: activate()

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: link.activate()
    }
}
