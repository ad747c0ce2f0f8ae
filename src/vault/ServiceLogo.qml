// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The small mark before an account's name: a letter mark for a few well-known services, GitHub's emblem,
// Figma's dots, and a globe for every other name.
Rectangle {
    id: logo

    /// The mark to draw: "google", "facebook", "github", "amazon", "notion", "figma" or "globe".
    property string kind: "globe"
    /// The account's name in lower case, which picks the mark's colours.
    property string styleHook
    property real size: 36

    readonly property string githubEmblem: "M8 0C3.58 0 0 3.58 0 8c0 3.54 2.29 6.53 5.47 7.59.4.07.55-.17.55-.38 0-.19-.01-.82-.01-1.49-2.01.37-2.53-.49-2.69-.94-.09-.23-.48-.94-.82-1.13-.28-.15-.68-.52-.01-.53.63-.01 1.08.58 1.23.82.72 1.21 1.87.87 2.33.66.07-.52.28-.87.51-1.07-1.78-.2-3.64-.89-3.64-3.95 0-.87.31-1.59.82-2.15-.08-.2-.36-1.02.08-2.12 0 0 .67-.21 2.2.82.64-.18 1.32-.27 2-.27.68 0 1.36.09 2 .27 1.53-1.04 2.2-.82 2.2-.82.44 1.1.16 1.92.08 2.12.51.56.82 1.27.82 2.15 0 3.07-1.87 3.75-3.65 3.95.29.25.54.73.54 1.48 0 1.07-.01 1.93-.01 2.2 0 .21.15.46.55.38A8.013 8.013 0 0 0 16 8c0-4.42-3.58-8-8-8z"

    readonly property var inks: ({
        "google": Theme.serviceMarks.google,
        "facebook": Theme.serviceMarks.facebook,
        "amazon": Theme.serviceMarks.amazon,
        "notion": Theme.serviceMarks.notion
    })

    width: size
    height: size
    radius: 10
    color: Theme.dashboard.chip
    Accessible.ignored: true

    component Letter: PlainText {
        color: logo.inks[logo.kind] || Theme.dashboard.text
        font.family: Theme.textFace
        font.bold: true
        font.pixelSize: logo.size * 0.5
    }

    // Only the mark of this account's kind is made: a card holds one mark, not all seven.
    Loader {
        anchors.centerIn: parent
        sourceComponent: ({
            "google": googleMark,
            "facebook": facebookMark,
            "amazon": amazonMark,
            "notion": notionMark,
            "github": githubMark,
            "figma": figmaMark
        })[logo.kind] || globeMark
    }

    Component {
        id: googleMark

        Letter {
            text: "G"
        }
    }

    Component {
        id: facebookMark

        Rectangle {
            width: logo.size * 0.58
            height: width
            radius: width / 2
            color: logo.inks.facebook

            PlainText {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: -parent.height * 0.08
                text: "f"
                color: Theme.serviceMarks.letterOnMark
                font.family: Theme.textFace
                font.bold: true
                font.pixelSize: parent.height * 0.9
            }
        }
    }

    Component {
        id: amazonMark

        Column {
            spacing: -logo.size * 0.2

            PlainText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "a"
                color: logo.inks.amazon
                font.family: Theme.textFace
                font.bold: true
                font.pixelSize: logo.size * 0.5
            }
            PlainText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "⌣"
                color: Theme.serviceMarks.amazonSmile
                font.family: Theme.textFace
                font.bold: true
                font.pixelSize: logo.size * 0.42
            }
        }
    }

    Component {
        id: notionMark

        Rectangle {
            width: logo.size * 0.54
            height: width
            radius: 3
            color: Theme.serviceMarks.letterOnMark
            border.width: 1.5
            border.color: logo.inks.notion

            PlainText {
                anchors.centerIn: parent
                text: "N"
                color: logo.inks.notion
                font.family: Theme.textFace
                font.bold: true
                font.pixelSize: parent.height * 0.7
            }
        }
    }

    Component {
        id: githubMark

        Image {
            // GitHub's emblem, in the text colour, from its 16-unit drawing scaled onto the 24-unit view box.
            width: logo.size * 0.6
            height: width
            sourceSize: Qt.size(width, height)
            source: "image://svg/" + Qt.btoa(
                        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path transform='scale(1.5)' fill='"
                        + Theme.dashboard.text + "' d='" + logo.githubEmblem + "'/></svg>")
        }
    }

    Component {
        id: figmaMark

        Grid {
            // Figma's emblem: five dots, two columns, the last column's lower dot left out.
            columns: 2
            spacing: 0

            Repeater {
                model: Theme.serviceMarks.figmaDots

                Rectangle {
                    required property color modelData

                    width: logo.size * 0.2
                    height: width
                    radius: width / 2
                    color: modelData
                }
            }
        }
    }

    Component {
        id: globeMark

        DashIcon {
            name: "globe"
            size: logo.size * 0.55
            color: Theme.dashboard.countdownFill
        }
    }
}
