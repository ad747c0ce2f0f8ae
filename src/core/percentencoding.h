// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace core {

/// @brief The URL Standard's percent-encoding: which code points each part of a URL escapes, and decoding.
class PercentEncoding
{
public:
    /// The Standard's percent-encode sets, each a superset of the one before it (SpecialQuery and Path both
    /// extend Query).
    enum class Set {
        C0Control,    ///< C0 controls and everything above "~"
        Fragment,     ///< C0Control plus space " < > `
        Query,        ///< C0Control plus space " # < >
        SpecialQuery, ///< Query plus '
        Path,         ///< Query plus ? ^ ` { }
        Userinfo,     ///< Path plus / : ; = @ [ \ ] |
    };

    /// @brief Appends `codePoint` to `out`, as "%XX" escapes of its UTF-8 bytes when `set` holds it.
    static void append(QString &out, char32_t codePoint, Set set);

    /// @brief Replaces every "%" followed by two hexadecimal digits by that byte; anything else stays.
    static QByteArray decode(QByteArrayView input);
};

} // namespace core
