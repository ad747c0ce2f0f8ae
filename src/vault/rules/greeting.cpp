// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/greeting.h"

#include <QCoreApplication>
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
        return QCoreApplication::translate("Greeting", "morning");
    if (localHour < 18)
        return QCoreApplication::translate("Greeting", "afternoon");
    return QCoreApplication::translate("Greeting", "evening");
}

QString greeting(const QString &email, int localHour)
{
    //: %1 is the part of the day (morning, afternoon or evening), %2 the person's first name.
    return QCoreApplication::translate("Greeting", "Good %1, %2.").arg(partOfDay(localHour), firstName(email));
}

QString avatarInitials(const QString &email)
{
    return email.left(2).toUpper();
}

} // namespace vault
