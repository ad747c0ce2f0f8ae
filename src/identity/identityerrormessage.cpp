// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityerrormessage.h"

#include <QCoreApplication>
#include <QHash>

using namespace Qt::StringLiterals;

namespace identity {

namespace {

// Maps identity failures to the sentences shown to people. A lookup table from "auth/…" codes to
// translated sentences is built once, on first use, and identityErrorMessage searches it with the
// code of the failure it is given. A hit yields a copy with a new message; without one the failure
// goes back as it came.
const QHash<QString, QString> &messages()
{
    // Translated once, when the table is first needed, and kept for the life of the process: a
    // translator installed after that no longer changes these sentences.
    static const QString incorrect =
        QCoreApplication::translate("IdentityErrorMessage", "The email or password is incorrect.");
    // The first three codes share one sentence, so the text does not tell whether the email or the
    // password was wrong.
    static const QHash<QString, QString> table{
        {u"auth/invalid-credential"_s, incorrect},
        {u"auth/wrong-password"_s, incorrect},
        {u"auth/user-not-found"_s, incorrect},
        {u"auth/email-already-in-use"_s,
         QCoreApplication::translate("IdentityErrorMessage",
                                     "An account already uses this email. Sign in or reset your password.")},
        {u"auth/weak-password"_s,
         QCoreApplication::translate("IdentityErrorMessage", "Use a stronger password with at least 6 characters.")},
        {u"auth/operation-not-allowed"_s,
         QCoreApplication::translate("IdentityErrorMessage",
                                     "Enable Email/Password sign-in in this Firebase project.")},
        {u"auth/too-many-requests"_s,
         QCoreApplication::translate("IdentityErrorMessage", "Too many attempts. Please try again later.")},
        {u"auth/network-request-failed"_s,
         QCoreApplication::translate("IdentityErrorMessage", "Cannot reach Firebase. Check your connection.")},
        {u"auth/unauthorized-domain"_s,
         QCoreApplication::translate("IdentityErrorMessage",
                                     "Add this web hostname to Firebase Authentication authorized domains.")},
        {u"auth/user-disabled"_s,
         QCoreApplication::translate("IdentityErrorMessage", "This account has been disabled.")},
        {u"auth/requires-recent-login"_s,
         QCoreApplication::translate("IdentityErrorMessage", "Sign in again, then retry this action.")},
        {u"auth/missing-password"_s,
         QCoreApplication::translate("IdentityErrorMessage", "Enter your password to continue.")},
    };
    return table;
}

} // namespace

core::AppError identityErrorMessage(const core::AppError &failure)
{
    // The code is optional and is dereferenced below, so a failure without one has to leave here.
    if (!failure.code)
        return failure;
    const auto message = messages().constFind(*failure.code);
    if (message == messages().constEnd())
        return failure;
    // Copying first keeps the code and the remaining fields: "auth/wrong-password" still carries
    // that code for callers that branch on it, and only its message becomes "The email or password
    // is incorrect."
    core::AppError translated = failure;
    translated.message = *message;
    return translated;
}

} // namespace identity
