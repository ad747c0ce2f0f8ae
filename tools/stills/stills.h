// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the screenshot tools share: an application set up for still pictures, the wait for the scene to come
// to rest, and the saving of a window as a PNG file.

#include "host/desktophost.h"

#include <QDir>
#include <QGuiApplication>
#include <QString>

#include <optional>

class QQuickWindow;

namespace stills {

/// The window widths every page is drawn at: the width bands' edges, the narrowest window first.
inline constexpr int bandWidths[] = {850, 900, 1000, 1150, 1250, 1650};

/// @brief Offscreen unless a platform is named, no disk caches, the embedded fonts, reduced motion (no shot
/// catches a transition half-way) and a desktop host that opens no browser. `tool` names the program in
/// every line it prints.
class StillsApplication
{
public:
    StillsApplication(int &argc, char **argv, const char *tool);
    ~StillsApplication();
    StillsApplication(const StillsApplication &) = delete;
    StillsApplication &operator=(const StillsApplication &) = delete;

    /// @brief The folder named by the first argument (build/screenshots without one), made if need be;
    /// nothing, after a message, when it cannot be made.
    std::optional<QDir> outputFolder() const;

private:
    QGuiApplication m_application;
    host::DesktopHost m_desktop;
    QString m_folder;
};

/// @brief Runs the event loop for `milliseconds`: long enough for coroutines, loaders and requests to finish.
void settle(int milliseconds = 400);

/// @brief Saves what `window` shows as <out>/<name>.png and prints its path (and `note`, when given).
bool save(QQuickWindow &window, const QDir &out, const QString &name, const QString &note = {});

/// @brief The usual main: every shot of `shots` drawn by `render(shot, out)`; 1 at the first failure.
template <typename Shots, typename Render>
int renderAll(int argc, char **argv, const char *tool, Shots shots, Render render)
{
    StillsApplication application(argc, argv, tool);
    const auto out = application.outputFolder();
    if (!out)
        return 1;
    for (const auto &shot : shots()) {
        if (!render(shot, *out))
            return 1;
    }
    return 0;
}

} // namespace stills
