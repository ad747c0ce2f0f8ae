// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace vault {

/// @brief The character classes and decodings that setup keys and otpauth URIs are read with.
///
/// White space is the set that browsers trim (ASCII white space, no-break space, every other space
/// separator, the line and paragraph separators and the byte-order mark). QString::trimmed() differs from
/// it in both directions (it takes U+0085 and leaves U+FEFF), so setup texts never use it.
class SetupText
{
public:
    struct FormPair
    {
        QString name;
        QString value;
    };

    static bool isWhiteSpace(char16_t unit);
    /// @brief U+0000 to U+001F and U+007F.
    static bool isControl(char16_t unit);
    static bool containsControl(QStringView text);
    static QString trimWhiteSpace(QStringView text);

    /// @brief Decodes every "%XX" escape and reads the result as UTF-8, as decodeURIComponent does; nothing
    /// when a "%" lacks its two hexadecimal digits or the bytes are not valid UTF-8.
    static std::optional<QString> percentDecodeStrict(QStringView text);
    /// @brief Decodes like an HTML form: a malformed escape stays as written and invalid UTF-8 becomes U+FFFD.
    static QString percentDecodeLenient(QStringView text);

    /// @brief Reads an application/x-www-form-urlencoded query: pieces split at "&" (empty ones skipped),
    /// name and value split at the first "=", "+" as space, escapes decoded leniently.
    static QList<FormPair> formPairs(QStringView query);
};

} // namespace vault
