// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// A line icon of the dashboard, drawn on a 24-unit grid and scaled to `size` with a stroke of about 1.5 px.
// Decoration only: the control around it carries the name.
//
// Drawn as a small SVG picture rather than a Shape: a picture is decoded once per look and then drawn like any
// image, and it is clipped like one, which the software scene graph does not do for shapes. The icon is the
// picture itself, with no item around it: the software scene graph walks every item in view on each frame.
Image {
    id: icon

    property string name
    property real size: 18
    property color color: Theme.dashboard.text
    property real strokeWidth: 1.5

    readonly property var paths: ({
        "grid": "M4 4h6.5v6.5H4z M13.5 4H20v6.5h-6.5z M4 13.5h6.5V20H4z M13.5 13.5H20V20h-6.5z",
        "key": "M8 20a4.5 4.5 0 1 0 0-9 4.5 4.5 0 0 0 0 9z M11.2 12.3L20 3.5 M16.8 6.7l2.5 2.5 M14.3 9.2l2 2",
        "people": "M9 11a3.5 3.5 0 1 0 0-7 3.5 3.5 0 0 0 0 7z M2.5 20c0-3.6 2.9-6 6.5-6s6.5 2.4 6.5 6 M16 4.3a3.5 3.5 0 0 1 0 6.4 M18 14.2c2.1.7 3.5 2.8 3.5 5.8",
        "plus": "M12 5v14 M5 12h14",
        "pulse": "M3 12h4l3-7 4 14 3-7h4",
        "gear": "M12 15.2a3.2 3.2 0 1 0 0-6.4 3.2 3.2 0 0 0 0 6.4z M12 2.5v3 M12 18.5v3 M2.5 12h3 M18.5 12h3 M5.3 5.3l2.1 2.1 M16.6 16.6l2.1 2.1 M5.3 18.7l2.1-2.1 M16.6 7.4l2.1-2.1",
        "logout": "M9.5 20.5H5.5a2 2 0 0 1-2-2v-13a2 2 0 0 1 2-2h4 M15.5 16.5l4.5-4.5-4.5-4.5 M20 12H9",
        "lock": "M6.5 10.5h11a1.5 1.5 0 0 1 1.5 1.5v7a1.5 1.5 0 0 1-1.5 1.5h-11A1.5 1.5 0 0 1 5 19v-7a1.5 1.5 0 0 1 1.5-1.5z M8.5 10.5V7.5a3.5 3.5 0 0 1 7 0v3",
        "chevronDown": "M7 10l5 5 5-5",
        "search": "M11 18a7 7 0 1 0 0-14 7 7 0 0 0 0 14z M20.5 20.5l-4.6-4.6",
        "copy": "M10 9h9.5a1 1 0 0 1 1 1v9.5a1 1 0 0 1-1 1H10a1 1 0 0 1-1-1V10a1 1 0 0 1 1-1z M5.5 15H4.5a1 1 0 0 1-1-1V4.5a1 1 0 0 1 1-1H14a1 1 0 0 1 1 1v1",
        "check": "M5 12.5l4.5 4.5L19 7.5",
        "globe": "M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18z M3 12h18 M12 3c2.5 2.6 3.8 5.6 3.8 9s-1.3 6.4-3.8 9 M12 3c-2.5 2.6-3.8 5.6-3.8 9s1.3 6.4 3.8 9",
        "shieldCheck": "M12 3l7.5 3v5.5c0 4.6-3.2 8.2-7.5 9.5-4.3-1.3-7.5-4.9-7.5-9.5V6z M8.7 12.2l2.3 2.3 4.3-4.3",
        "bin": "M4 7h16 M10 11v6 M14 11v6 M6 7l1 13h10l1-13 M9 7V4h6v3",
        "arrowRight": "M5 12h14 M13 6l6 6-6 6",
        "close": "M6.5 6.5l11 11 M17.5 6.5l-11 11",
        "ellipsis": "M5.5 12h.01 M12 12h.01 M18.5 12h.01",
        "camera": "M4 8.5a1.5 1.5 0 0 1 1.5-1.5h2.3l1.6-2.2h5.2l1.6 2.2h2.3A1.5 1.5 0 0 1 20 8.5v9a1.5 1.5 0 0 1-1.5 1.5h-13A1.5 1.5 0 0 1 4 17.5z M12 16a3.2 3.2 0 1 0 0-6.4 3.2 3.2 0 0 0 0 6.4z",
        "image": "M5.5 4.5h13a1 1 0 0 1 1 1v13a1 1 0 0 1-1 1h-13a1 1 0 0 1-1-1v-13a1 1 0 0 1 1-1z M9 10.5a1.5 1.5 0 1 0 0-3 1.5 1.5 0 0 0 0 3z M19.5 15l-4.5-4.5-9.5 9",
        "scan": "M4 8V5.5A1.5 1.5 0 0 1 5.5 4H8 M16 4h2.5A1.5 1.5 0 0 1 20 5.5V8 M20 16v2.5a1.5 1.5 0 0 1-1.5 1.5H16 M8 20H5.5A1.5 1.5 0 0 1 4 18.5V16 M4 12h16",
        "keyboard": "M3.5 7h17a1 1 0 0 1 1 1v8a1 1 0 0 1-1 1h-17a1 1 0 0 1-1-1V8a1 1 0 0 1 1-1z M6.5 10.5h.01 M10 10.5h.01 M13.5 10.5h.01 M17 10.5h.01 M8 14h8",
        "arrowLeft": "M19 12H5 M11 6l-6 6 6 6",
        "arrowUpRight": "M7 17L17 7 M8.5 7H17v8.5",
        "monitor": "M4.5 4.5h15a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1h-15a1 1 0 0 1-1-1v-10a1 1 0 0 1 1-1z M9 20.5h6 M12 16.5v4",
        "phone": "M8.5 2.5h7a1.5 1.5 0 0 1 1.5 1.5v16a1.5 1.5 0 0 1-1.5 1.5h-7A1.5 1.5 0 0 1 7 20V4a1.5 1.5 0 0 1 1.5-1.5z M11 18.5h2",
        "envelope": "M4.5 5.5h15a1 1 0 0 1 1 1v11a1 1 0 0 1-1 1h-15a1 1 0 0 1-1-1v-11a1 1 0 0 1 1-1z M4 6.5l8 6.5 8-6.5",
        "book": "M4.5 5.5c2.5-1.3 5-1.3 7.5 0v14c-2.5-1.3-5-1.3-7.5 0z M12 5.5c2.5-1.3 5-1.3 7.5 0v14c-2.5-1.3-5-1.3-7.5 0z"
    })

    // An Image's own size is the picture's, which is not there until it is read.
    width: size
    height: size
    sourceSize: Qt.size(icon.size, icon.size)
    smooth: true
    Accessible.ignored: true
    source: {
        const path = icon.paths[icon.name];
        if (!path)
            return "";
        // The three dots of the ellipsis are strokes of almost no length: only their round caps show.
        const stroke = icon.name === "ellipsis" ? 2.6 : icon.strokeWidth * 24 / icon.size;
        const svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='"
                    + icon.color + "' stroke-width='" + stroke
                    + "' stroke-linecap='round' stroke-linejoin='round'><path d='" + path + "'/></svg>";
        return "image://svg/" + Qt.btoa(svg);
    }
}
