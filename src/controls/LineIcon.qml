// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Shapes
import Orvane

// A line icon of the client's own small set, drawn on a 24-unit grid and scaled to `size`. Icons are
// decoration: the control or text beside them carries the meaning.
Item {
    id: icon

    property string name
    property real size: 16
    property color color: Theme.signIn.text
    // In pixels at the drawn size, whatever the size.
    property real lineWidth: 1.5

    readonly property var paths: ({
            "key": "M3 16.5 a4.5 4.5 0 1 0 9 0 a4.5 4.5 0 1 0 -9 0 M10.7 13.3 L21 3 M17.5 6.5 L20.5 9.5 M14.5 9.5 L16.5 11.5",
            "envelope": "M3 6 H21 V18 H3 Z M3.5 6.5 L12 13 L20.5 6.5",
            "arrowRight": "M5 12 H19 M13 6 L19 12 L13 18",
            "arrowLeft": "M19 12 H5 M11 6 L5 12 L11 18",
            "arrowUpRight": "M7 17 L17 7 M9 7 H17 V15",
            "lock": "M6 11 H18 V20 H6 Z M8.5 11 V8 a3.5 3.5 0 0 1 7 0 V11",
            "shieldCheck": "M12 3 L19 6 V11 C19 15.5 16 19 12 21 C8 19 5 15.5 5 11 V6 Z M9 12 L11 14 L15 10",
            "alert": "M12 3 a9 9 0 1 0 0.01 0 Z M12 7.5 V13 M12 16.5 V16.6"
        })

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true
    // Shapes anti-alias through multisampling; a small layer keeps that to the icon alone. The software
    // scene graph draws shapes anti-aliased already, and a layer there only adds a picture to keep.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4

    Shape {
        width: 24
        height: 24
        transform: Scale {
            xScale: icon.size / 24
            yScale: icon.size / 24
        }

        ShapePath {
            fillColor: "transparent"
            strokeColor: icon.color
            strokeWidth: icon.lineWidth * 24 / icon.size
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin

            PathSvg {
                path: icon.paths[icon.name] || ""
            }
        }
    }
}
