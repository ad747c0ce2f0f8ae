// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apperror.h"
#include "core/result.h"

#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QGuiApplication;
class QIcon;
class QQmlApplicationEngine;
class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

namespace host {

/// @brief Where the interface's root lives inside the binary.
inline const QUrl interfaceRoot{QStringLiteral("qrc:/Orvane/Main.qml")};

/// @brief The files of the first screen a person may see: the root and the sign-in view it loads by address.
inline const QList<QUrl> firstScreenFiles{interfaceRoot, QUrl(QStringLiteral("qrc:/Orvane/SignInView.qml"))};

/// @brief Names the application, its version, its bundle and its desktop entry for the system.
void applyApplicationIdentity(QGuiApplication &app);

/// @brief Gives the application's windows the product's icon, the pictures inside the binary.
void applyApplicationIcon(QGuiApplication &app);

/// @brief The product's mark at the icon theme's sizes, from inside the binary, each size read when asked for.
QIcon applicationIcon();

/// @brief Once `window` has drawn its first frame, gives the windows the mark as the icon theme has it, when
/// the theme has it (installed, or replaced by the person's own theme).
void adoptThemeIconAfterFirstFrame(QQuickWindow &window);

/// @brief Keeps Qt's caches off the disk, so that the client writes no files: no shader cache, and no QML
/// cache. Called before the application object exists.
void keepCachesOffDisk();

/// @brief Turns Qt's own fatal start-up errors (no display, no platform plugin) into the product's
/// start-up failure message instead of an abort.
void reportFatalStartupErrors();

/// @brief Lets `engine` resolve "import Orvane" from the module compiled into the binary, and draw its SVG
/// pictures. Asked again of the same engine, does nothing.
void addInterfaceModule(QQmlEngine &engine);

/// @brief Has `engine`'s loader thread read and compile `files` and the types they use while the caller's thread
/// goes on; a later load of any of them finds it ready or waits only for what is left.
class InterfacePreload
{
public:
    InterfacePreload(QQmlEngine &engine, const QList<QUrl> &files);
    ~InterfacePreload();
    InterfacePreload(const InterfacePreload &) = delete;
    InterfacePreload &operator=(const InterfacePreload &) = delete;

private:
    // Kept until the preload ends, so that what was compiled stays in the engine's cache until it is used.
    std::vector<std::unique_ptr<QQmlComponent>> m_components;
};

/// @brief Loads the interface from `root`, handing its window `properties` (the view models it draws), and
/// checks that it made the one window. On failure no window is left open and the error says what went wrong.
[[nodiscard]] core::Result<void> loadInterface(QQmlApplicationEngine &engine, const QUrl &root,
                                               const QVariantMap &properties = {});

/// @brief Logs how far start-up has come, `stage`, and the time since the first stage logged (category
/// orvane.startup, debug level), so that a slow start shows where its time went.
void logStartupStage(const char *stage);

/// @brief Logs "first frame of the interface, drawn by the software (or hardware) scene graph" (category
/// orvane.startup, debug level) once `window` has drawn a frame after `settled` turned true, the moment a person
/// first sees a real page, with the time since the first stage logged; the start-up benchmark and whoever chases a
/// slow start enable the category to time it.
void reportFirstSettledFrame(QQuickWindow &window, std::function<bool()> settled);

/// @brief Once `window` has drawn a frame after `settled` turned true, hands the heap's free pages back to the
/// system. Reading and compiling the interface and making its first page leave megabytes freed inside the heap,
/// which the C library would otherwise keep for the whole session. Does nothing where the C library keeps no
/// such pages to hand back.
void returnStartupHeapAfterFirstSettledFrame(QQuickWindow &window, std::function<bool()> settled);

/// @brief The line printed to standard error when the application cannot start.
QString startupFailureMessage(const core::AppError &error);

} // namespace host
