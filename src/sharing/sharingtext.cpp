// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/sharingtext.h"

#include <QCoreApplication>

namespace sharing {

// Turns account records, counts and typed addresses into the wording and the yes-or-no answers of
// the sharing views. The functions keep no state and work from their arguments alone. Where
// several conditions can hold at once, the order of the checks decides which text wins.
QString accessLevelLabel(api::AccessLevel level)
{
    return level == api::AccessLevel::Both ? QCoreApplication::translate("SharingText", "Tokens + credentials")
                                           : QCoreApplication::translate("SharingText", "Tokens only");
}

AccessSummary accessSummary(const api::VaultAccount &account)
{
    // For an account shared with the person, the right to view outranks an open request: a record
    // with both flags set reads "Tokens + credentials", not "Request pending".
    if (account.shared) {
        const QString view = QCoreApplication::translate("SharingText", "View access");
        if (account.canViewCredentials)
            return {accessLevelLabel(api::AccessLevel::Both), view};
        if (account.credentialsRequested)
            return {QCoreApplication::translate("SharingText", "Request pending"), view};
        return {accessLevelLabel(api::AccessLevel::Tokens), view};
    }
    // For the person's own account, open requests outrank members: two requests and three members
    // give "2 pending requests" with "Review requests".
    if (!account.credentialRequests.isEmpty())
        return {QString::number(account.credentialRequests.size()) + QStringLiteral(" pending requests"),
                QCoreApplication::translate("SharingText", "Review requests")};
    const QString manage = QCoreApplication::translate("SharingText", "Manage access");
    if (!account.members.isEmpty())
        return {QString::number(account.members.size()) + QStringLiteral(" people"), manage};
    return {QCoreApplication::translate("SharingText", "Only you"), manage};
}

QString pendingRequestsHeadline(int count)
{
    if (count <= 0)
        return {};
    return QString::number(count) + QStringLiteral(" pending credential ") +
           (count == 1 ? QStringLiteral("request") : QStringLiteral("requests"));
}

QString personName(const QString &email)
{
    // Text without an "@" is kept whole, so "ann.b_lee" becomes "ann b lee".
    QString name = email.section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('.'), QLatin1Char(' '));
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name;
}

QString personInitials(const QString &email)
{
    // These are the first two characters of the address, not the initials of the name: "ann.lee"
    // gives "AN". A shorter text gives what it has.
    return email.left(2).toUpper();
}

QString sharedAccountsLine(int count)
{
    return QString::number(count) + QStringLiteral(" shared ") +
           (count == 1 ? QStringLiteral("account") : QStringLiteral("accounts"));
}

QString grantAddress(const QString &typed)
{
    return typed.trimmed().toLower();
}

bool isOwnerAddress(const api::VaultAccount &account, const QString &typed)
{
    // An empty owner is ruled out first, as an empty typed address would otherwise equal it.
    return !account.owner.isEmpty() && grantAddress(typed) == account.owner.toLower();
}

QString credentialsStatus(const api::VaultAccount &account)
{
    if (account.shared) {
        // The flags are checked in the same order as in accessSummary, so both views agree on an
        // account.
        if (account.canViewCredentials)
            return QCoreApplication::translate("SharingText", "Shared with you · Read-only");
        if (account.credentialsRequested)
            return QCoreApplication::translate("SharingText", "Awaiting owner approval");
        return QCoreApplication::translate("SharingText", "Tokens only · Request credentials");
    }
    return account.hasCredentials ? QCoreApplication::translate("SharingText", "Credentials saved")
                                  : QCoreApplication::translate("SharingText", "Add credentials");
}

bool matchesCredentialsSearch(const api::VaultAccount &account, const QString &searchText)
{
    // Joining the two lets a search run across them: "Mail" and "Ann" become "mail ann", which "il
    // an" matches. An empty search matches every account.
    return (account.name.toLower() + QLatin1Char(' ') + account.login.toLower()).contains(searchText.toLower());
}

bool hasSomethingToSave(const api::StoredCredentials &form)
{
    return !form.username.trimmed().isEmpty() || !form.password.isEmpty() || !form.notes.trimmed().isEmpty();
}

} // namespace sharing
