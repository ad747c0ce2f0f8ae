// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/fieldrules.h"

#include "core/emailaddress.h"

#include <QCoreApplication>

namespace signin {

namespace {

// Decides which prompt, if any, a sign-in field's value calls for. The email check is handed to
// the core rule, while the password check is made here from the length alone.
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
    // Checked before the length, so that an empty field asks to be filled in instead of reporting
    // 0 characters.
    if (password.isEmpty())
        return QCoreApplication::translate("FieldRules", "Please fill out this field.");
    if (password.size() < minimumPasswordLength)
        return QCoreApplication::translate("FieldRules",
                                           "Please use at least %1 characters (you are currently using %2).")
            .arg(minimumPasswordLength)
            .arg(password.size());
    return {};
}

} // namespace signin
