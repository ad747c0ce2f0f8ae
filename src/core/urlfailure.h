// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace core {

/// @brief What a setting that is not a URL at all fails with. The parser only says that it failed, so the
/// sentence is the one WebKit's URL constructor gives.
inline QString notAUrlMessage(const QString &input)
{
    return QStringLiteral("\"%1\" cannot be parsed as a URL.").arg(input);
}

} // namespace core
