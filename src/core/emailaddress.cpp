// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/emailaddress.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace core {

// Checks e-mail addresses against a pattern and picks the prompt for a field, testing from the
// broadest fault to the narrowest so that the first one met decides the message.
bool isValidEmailAddress(const QString &address)
{
    // Built once and reused; each domain label has 1 to 63 characters and no hyphen at either end.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$)"));
    return pattern.match(address).hasMatch();
}

QString emailFieldPrompt(const QString &typed)
{
    const QString address = typed.trimmed();
    if (address.isEmpty())
        return QCoreApplication::translate("EmailAddress", "Please fill out this field.");
    if (!address.contains(QLatin1Char('@')))
        return QCoreApplication::translate("EmailAddress", "Please include an “@” in the email address.");
    if (!isValidEmailAddress(address))
        return QCoreApplication::translate("EmailAddress", "Please enter a valid email address.");
    return {};
}

} // namespace core
