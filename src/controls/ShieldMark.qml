// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Shapes
import Orvane

// The product's mark: a shield with a check over it, drawn on a 96-unit square grid scaled to `size`.
// Decoration only: the wordmark or the surrounding control carries the name.
Item {
    id: mark

    property real size: 34
    property color shieldColor: Theme.brand.shield
    property color checkColor: Theme.brand.check

    readonly property real unit: size / 96

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        // Shapes anti-alias through multisampling; a small layer keeps that to the mark alone. The software
        // scene graph draws shapes anti-aliased already, and a layer there only adds a picture to keep.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4

        ShapePath {
            fillColor: mark.shieldColor
            strokeColor: "transparent"
            startX: 48 * mark.unit
            startY: 18 * mark.unit

            PathLine { x: 70 * mark.unit; y: 27 * mark.unit }
            PathLine { x: 70 * mark.unit; y: 45 * mark.unit }
            PathCubic {
                control1X: 70 * mark.unit; control1Y: 60 * mark.unit
                control2X: 61 * mark.unit; control2Y: 71 * mark.unit
                x: 48 * mark.unit; y: 78 * mark.unit
            }
            PathCubic {
                control1X: 35 * mark.unit; control1Y: 71 * mark.unit
                control2X: 26 * mark.unit; control2Y: 60 * mark.unit
                x: 26 * mark.unit; y: 45 * mark.unit
            }
            PathLine { x: 26 * mark.unit; y: 27 * mark.unit }
            PathLine { x: 48 * mark.unit; y: 18 * mark.unit }
        }

        ShapePath {
            fillColor: "transparent"
            strokeColor: mark.checkColor
            strokeWidth: 4 * mark.unit
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 38 * mark.unit
            startY: 46 * mark.unit

            PathLine { x: 45 * mark.unit; y: 53 * mark.unit }
            PathLine { x: 59 * mark.unit; y: 39 * mark.unit }
        }
    }
}
