// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vault {

/// @brief RFC 4648 Base32 without padding, the form setup keys travel in.
class Base32
{
public:
    /// @brief The key text for raw key bytes, in upper case and without "=" padding.
    static QString encode(const QByteArray &bytes);
    /// @brief The bytes of a normalised key (as validateSetupKey returns it); spare trailing bits are dropped.
    static QByteArray decode(const QString &key);
};

} // namespace vault
