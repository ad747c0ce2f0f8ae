// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/greeting.h"

#include <QCoreApplication>

#include <algorithm>

namespace vault {

QString firstName(const QString &email)
{
    const QString local = email.section(QLatin1Char('@'), 0, 0);
    // Cut at the first dot or underscore by a plain scan: a regular expression here was the dashboard's only one,
    // and its first match compiled it and brought half a megabyte of the expression library's code into memory.
    const auto separator = std::find_if(local.cbegin(), local.cend(), [](QChar c) { return c == u'.' || c == u'_'; });
    return local.first(separator - local.cbegin());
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
