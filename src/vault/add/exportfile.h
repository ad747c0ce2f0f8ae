// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/add/importentry.h"

#include <QByteArray>

namespace vault {

/// @brief Reads a file exported by another authenticator: a text file of otpauth URIs, one per line, or a plain
/// Aegis or 2FAS export. The kind is told from the content, not the file's name.
///
/// An encrypted Aegis or 2FAS export is recognised and refused with how to export it unencrypted.
class ExportFile
{
public:
    /// Larger than any export of a few thousand accounts, and small enough to read at once.
    static constexpr qsizetype maxSize = 4 * 1024 * 1024;

    /// @brief Every account the file holds, each checked by the setup rules, or why the file as a whole cannot
    /// be read.
    [[nodiscard]] static core::Result<ImportEntries> read(const QByteArray &content);

    /// @brief The file chooser's filters for the kinds read.
    static QStringList nameFilters();
};

} // namespace vault
