// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace vault {

/// @brief Reads a picture of a QR code chosen by the person, ready for decoding.
///
/// Every limit is checked before the work it protects: the type its name declares and the file's size before it
/// is read, the type of its content before it is decoded, and its dimensions from the image header before any
/// pixel is decoded, so a small file that declares huge dimensions costs nothing. Large images are decoded
/// straight at the scanning size, at most 2200 px on the longer side; JPEG photos at the nearest cheap fraction
/// of their size within it, which skips most of the work. Safe to call from any thread.
class QrImageFile
{
public:
    static constexpr qint64 maxBytes = 15 * 1024 * 1024;
    static constexpr qint64 maxPixels = 40'000'000;

    /// @brief The types the file chooser offers, and the only ones read.
    static const QStringList &acceptedTypes();

    /// @brief The image at its scanning size, or the sentence that tells the person what to choose instead.
    [[nodiscard]] static core::Result<QImage> read(const QString &path);
};

} // namespace vault
