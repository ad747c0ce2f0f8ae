// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/fieldrules.h"

#include "core/emailaddress.h"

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
    return core::emailFieldPrompt(email);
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
