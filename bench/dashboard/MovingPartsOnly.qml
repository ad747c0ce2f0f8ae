// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// What the Accounts page moves at rest and nothing else: six countdown bars with their seconds, where six cards
// of the page show theirs, stepped by the dashboard's own countdown motion.
Rectangle {
    id: page

    property int secondsRemaining: remainingNow()

    function remainingNow() {
        return 30 - Math.floor(Date.now() / 1000) % 30;
    }

    color: Theme.dashboard.mainArea

    Timer {
        interval: 1000
        repeat: true
        running: true
        onTriggered: page.secondsRemaining = page.remainingNow()
    }

    CountdownMotion {
        id: motion

        duration: Theme.motion.countdownDuration
        animated: !Theme.reducedMotion
        target: page.secondsRemaining / 30
    }

    Repeater {
        model: 6

        Item {
            required property int index

            x: 56 + index % 3 * 332
            y: 560 + Math.floor(index / 3) * 224
            width: 290
            height: 12

            Rectangle {
                id: track

                width: 250
                height: Theme.shapes.countdownBarHeight
                radius: Theme.shapes.countdownBarRadius
                color: Theme.dashboard.countdownTrack

                Rectangle {
                    width: Math.round(track.width * motion.fraction)
                    height: parent.height
                    radius: parent.radius
                    color: Theme.dashboard.countdownFill
                }
            }
            Text {
                x: track.width + 10
                anchors.verticalCenter: track.verticalCenter
                text: page.secondsRemaining + "s"
                font.family: Theme.textFace
                font.pixelSize: Theme.shapes.countdownSecondsSize
            }
        }
    }
}
