// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace host {

/// @brief Which of the product's legal pages a link leads to, so the interface can ask for one by name.
enum class LegalPage { Privacy, Terms, Support };

/// @brief One of the product's legal pages on its public web site.
struct LegalLink
{
    QString label;
    QString url;
    LegalPage page;
};

/// @brief True only for an https address on the public web host that carries no user name or password.
bool isAllowedExternalLink(const QString &url, const QString &publicWebHost);

/// @brief The privacy, terms and support pages, in the order the interface shows them.
QList<LegalLink> legalLinks(const QString &publicWebHost);

} // namespace host
