// SPDX-License-Identifier: GPL-3.0-or-later
#include "emailaddress.h"

#include <QRegularExpression>

namespace core {

bool isValidEmailAddress(const QString &address)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$)"));
    return pattern.match(address).hasMatch();
}

} // namespace core
