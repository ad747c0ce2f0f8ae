// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/servicelogo.h"

#include <QHash>

namespace vault {

// Turns an account name into a mark, and a mark into the text key it is drawn by. The name is
// looked up in a table built once, on the first call, with the globe as the fallback. A new mark
// needs both a table entry and a case in serviceLogoKey, or it ends as the globe.
ServiceLogo serviceLogo(const QString &name)
{
    static const QHash<QString, ServiceLogo> marks{
        {QStringLiteral("Google"), ServiceLogo::Google}, {QStringLiteral("Facebook"), ServiceLogo::Facebook},
        {QStringLiteral("GitHub"), ServiceLogo::GitHub}, {QStringLiteral("Amazon"), ServiceLogo::Amazon},
        {QStringLiteral("Notion"), ServiceLogo::Notion}, {QStringLiteral("Figma"), ServiceLogo::Figma},
    };
    return marks.value(name, ServiceLogo::Globe);
}

QString serviceLogoKey(ServiceLogo logo)
{
    switch (logo) {
    case ServiceLogo::Google:
        return QStringLiteral("google");
    case ServiceLogo::Facebook:
        return QStringLiteral("facebook");
    case ServiceLogo::GitHub:
        return QStringLiteral("github");
    case ServiceLogo::Amazon:
        return QStringLiteral("amazon");
    case ServiceLogo::Notion:
        return QStringLiteral("notion");
    case ServiceLogo::Figma:
        return QStringLiteral("figma");
    case ServiceLogo::Globe:
        break;
    }
    return QStringLiteral("globe");
}

} // namespace vault
