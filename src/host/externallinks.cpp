// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/externallinks.h"

#include "core/url.h"

#include <QCoreApplication>

namespace host {

// Decides which web addresses may be opened and builds the legal links on the same public web
// host. The host name must match in full, so a subdomain is refused, while a different port is
// accepted. Text that does not parse is refused.
bool isAllowedExternalLink(const QString &url, const QString &publicWebHost)
{
    // Port, path, query and fragment are the site's business; only where the address leads matters.
    const auto parsed = core::Url::parse(url);
    return parsed && parsed->protocol() == QLatin1String("https:") && parsed->hostname() == publicWebHost &&
           !parsed->hasCredentials();
}

QList<LegalLink> legalLinks(const QString &publicWebHost)
{
    const QString site = QStringLiteral("https://") + publicWebHost;
    return {
        {QCoreApplication::translate("ExternalLinks", "Privacy policy"), site + QStringLiteral("/privacy"),
         LegalPage::Privacy},
        {QCoreApplication::translate("ExternalLinks", "Terms of use"), site + QStringLiteral("/terms"),
         LegalPage::Terms},
        {QCoreApplication::translate("ExternalLinks", "Help & support"), site + QStringLiteral("/support"),
         LegalPage::Support},
    };
}

} // namespace host
