// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMimeData>
#include <QString>

#include <memory>

namespace host {

/// @brief The families of desktop clipboards, each with its own way of saying "do not keep this".
enum class ClipboardPlatform {
    /// X11 and Wayland desktops: KDE's Klipper and the clipboard managers that follow its hint.
    FreeDesktop,
    /// Windows clipboard history, cloud clipboard and clipboard monitors.
    Windows,
    /// The macOS pasteboard and the history utilities that follow nspasteboard.org.
    MacOS,
};

/// @brief The family of the platform this client was built for.
constexpr ClipboardPlatform thisClipboardPlatform()
{
#if defined(Q_OS_WIN)
    return ClipboardPlatform::Windows;
#elif defined(Q_OS_MACOS)
    return ClipboardPlatform::MacOS;
#else
    return ClipboardPlatform::FreeDesktop;
#endif
}

/// @brief The MIME type under which the macOS marker travels through Qt; registerConcealedFormats() maps it
/// onto the pasteboard type org.nspasteboard.ConcealedType.
inline constexpr QLatin1StringView macConcealedMimeType{"application/x-nspasteboard-concealed-type"};

/// @brief Clipboard content for a secret: the text exactly as given, plus the markers by which the platform's
/// clipboard history and clipboard managers know to keep no copy of it.
std::unique_ptr<QMimeData> concealedText(const QString &text, ClipboardPlatform platform = thisClipboardPlatform());

/// @brief Teaches the platform's clipboard the markers it cannot carry as plain MIME types. Call after the
/// application exists; calls after the first do nothing. Only macOS needs it.
void registerConcealedFormats();

} // namespace host
