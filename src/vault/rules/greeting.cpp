// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/greeting.h"

#include <QRegularExpression>

namespace vault {

QString firstName(const QString &email)
{
    const QString local = email.section(QLatin1Char('@'), 0, 0);
    static const QRegularExpression separator(QStringLiteral("[._]"));
    return local.section(separator, 0, 0);
}

QString partOfDay(int localHour)
{
    if (localHour < 12)
        return QStringLiteral("morning");
    if (localHour < 18)
        return QStringLiteral("afternoon");
    return QStringLiteral("evening");
}

QString greeting(const QString &email, int localHour)
{
    return QStringLiteral("Good ") + partOfDay(localHour) + QStringLiteral(", ") + firstName(email) + QLatin1Char('.');
}

QString avatarInitials(const QString &email)
{
    return email.left(2).toUpper();
}

} // namespace vault
