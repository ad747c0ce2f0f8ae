// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldrules.h"

#include "emailaddress.h"

namespace signin {

namespace {

constexpr int minimumPasswordLength = 6;

} // namespace

QString trimmedEmail(const QString &email)
{
    return email.trimmed();
}

QString emailPrompt(const QString &email)
{
    const QString address = trimmedEmail(email);
    if (address.isEmpty())
        return QStringLiteral("Please fill out this field.");
    if (!address.contains(QLatin1Char('@')))
        return QStringLiteral("Please include an “@” in the email address.");
    if (!core::isValidEmailAddress(address))
        return QStringLiteral("Please enter a valid email address.");
    return {};
}

QString passwordPrompt(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("Please fill out this field.");
    if (password.size() < minimumPasswordLength)
        return QStringLiteral("Please use at least %1 characters (you are currently using %2).")
            .arg(minimumPasswordLength)
            .arg(password.size());
    return {};
}

} // namespace signin
