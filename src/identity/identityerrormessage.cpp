// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityerrormessage.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace identity {

namespace {

const QHash<QString, QString> &messages()
{
    static const QString incorrect = u"The email or password is incorrect."_s;
    static const QHash<QString, QString> table{
        {u"auth/invalid-credential"_s, incorrect},
        {u"auth/wrong-password"_s, incorrect},
        {u"auth/user-not-found"_s, incorrect},
        {u"auth/email-already-in-use"_s, u"An account already uses this email. Sign in or reset your password."_s},
        {u"auth/weak-password"_s, u"Use a stronger password with at least 6 characters."_s},
        {u"auth/operation-not-allowed"_s, u"Enable Email/Password sign-in in this Firebase project."_s},
        {u"auth/too-many-requests"_s, u"Too many attempts. Please try again later."_s},
        {u"auth/network-request-failed"_s, u"Cannot reach Firebase. Check your connection."_s},
        {u"auth/unauthorized-domain"_s, u"Add this web hostname to Firebase Authentication authorized domains."_s},
        {u"auth/user-disabled"_s, u"This account has been disabled."_s},
        {u"auth/requires-recent-login"_s, u"Sign in again, then retry this action."_s},
        {u"auth/missing-password"_s, u"Enter your password to continue."_s},
    };
    return table;
}

} // namespace

core::AppError identityErrorMessage(const core::AppError &failure)
{
    if (!failure.code)
        return failure;
    const auto message = messages().constFind(*failure.code);
    if (message == messages().constEnd())
        return failure;
    core::AppError translated = failure;
    translated.message = *message;
    return translated;
}

} // namespace identity
