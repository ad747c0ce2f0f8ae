// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace api {

/// @brief One authenticator account as the vault server lists it, owned by the person or shared with them.
struct VaultAccount
{
    QString id; ///< opaque; the key of list rows
    QString name;
    QString login;
    QString category;                ///< "Work" or "Personal"
    QStringList members;             ///< addresses the owner granted access to
    bool shared = false;             ///< the account belongs to someone else
    QString owner;                   ///< the owner's address; may be empty
    std::optional<QString> code;     ///< the current code; nothing when the server has none
    qint64 expiresAt = 0;            ///< when `code` stops being valid, in milliseconds since the Unix epoch
    bool hasCodeMember = false;      ///< the server's record had a `code` member, null included
    bool hasExpiresAtMember = false; ///< the server's record had an `expiresAt` member
    QString codeError;               ///< set by the client only, when the account's own code request failed
    QStringList credentialRequests;  ///< members awaiting the owner's decision on the stored credentials
    QStringList credentialMembers;   ///< members whose grant includes the stored credentials
    bool hasCredentials = false;
    bool canViewCredentials = false;   ///< read only when `shared`
    bool credentialsRequested = false; ///< read only when `shared`

    /// @brief Whether the list entry brought its code: only when it has both `code` and `expiresAt`.
    bool carriesCode() const { return hasCodeMember && hasExpiresAtMember; }
    /// @brief Whether requests can name this account: an id that would name another path makes no account.
    bool isUsable() const;

    static VaultAccount fromJson(const QJsonObject &object);
    /// @brief The members the server sent, in its form; `codeError` is the client's and is not among them.
    QJsonObject toJson() const;
    /// @brief This account with every member of `reply` replacing the member of the same name.
    VaultAccount mergedWith(const QJsonObject &reply) const;

    bool operator==(const VaultAccount &) const = default;
};

} // namespace api
