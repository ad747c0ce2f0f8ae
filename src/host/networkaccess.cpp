// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/networkaccess.h"

#include "core/url.h"
#include "host/refusedreply.h"

namespace host {

namespace {

QString originOf(const QString &address)
{
    const auto url = core::Url::parse(address);
    return url ? url->origin() : QString();
}

} // namespace

NetworkAccess::NetworkAccess(QStringList allowedOrigins, QObject *parent) : QNetworkAccessManager(parent)
{
    for (const QString &origin : allowedOrigins) {
        const QString normalised = originOf(origin);
        if (!normalised.isEmpty() && normalised != QLatin1String("null"))
            m_allowedOrigins.append(normalised);
    }
    // Nothing the client fetches is cached, on disk or otherwise, and no cookies outlive the process.
    setCache(nullptr);
}

QStringList NetworkAccess::allowedOrigins(const core::BuildSettings &settings, const QString &vaultOrigin)
{
    QStringList origins{vaultOrigin};
    if (settings.firebaseAuthEmulatorUrl.isEmpty()) {
        origins << QStringLiteral("https://identitytoolkit.googleapis.com")
                << QStringLiteral("https://securetoken.googleapis.com");
    } else {
        origins << settings.firebaseAuthEmulatorUrl;
    }
    return origins;
}

bool NetworkAccess::allows(const QUrl &url) const
{
    // A data: address carries its content in itself (the interface's icons and logos): nothing is fetched.
    if (url.scheme() == QLatin1String("data"))
        return true;
    const QString origin = originOf(url.toString(QUrl::FullyEncoded));
    return !origin.isEmpty() && m_allowedOrigins.contains(origin);
}

QNetworkReply *NetworkAccess::createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData)
{
    if (!allows(request.url()))
        return new RefusedReply(op, request, this);
    // Qt follows redirects by itself, after this check and with the request's headers, Authorization among them.
    // Every redirect is put to the same allow-list, whatever policy the caller asked for, and one that leads
    // elsewhere ends the reply before anything reaches the other host.
    QNetworkRequest checked(request);
    checked.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, checked, outgoingData);
    connect(reply, &QNetworkReply::redirected, reply, [this, reply](const QUrl &target) {
        if (allows(target))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
}

} // namespace host
