// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/activitytime.h"

#include <QRegularExpression>

namespace activity {

namespace {

/// The locale's short time format with hours and minutes in two digits and no seconds.
QString twoDigitTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[^hHmaApP]*s+"));
    format.remove(seconds);
    static const QRegularExpression lone(QStringLiteral("(?<![hHm])([hHm])(?![hHm])"));
    format.replace(lone, QStringLiteral("\\1\\1"));
    return format;
}

/// The abbreviated month and the day, in the order and with the mark after the day that the locale's own
/// short date has ("d MMM", "MMM d", "d. MMM").
QString monthDayFormat(const QLocale &locale)
{
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = date.indexOf(QLatin1Char('d'));
    const qsizetype month = date.indexOf(QLatin1Char('M'));
    if (day < 0 || month < 0 || month < day)
        return QStringLiteral("MMM d");
    qsizetype afterDay = day;
    while (afterDay < date.size() && date[afterDay] == QLatin1Char('d'))
        ++afterDay;
    // A full stop after the day is part of how the day is written (German "14."); other marks separate.
    const bool dotted = afterDay < date.size() && date[afterDay] == QLatin1Char('.');
    return dotted ? QStringLiteral("d. MMM") : QStringLiteral("d MMM");
}

} // namespace

QString timeOfDay(const QDateTime &when, const QLocale &locale, const QTimeZone &zone)
{
    if (!when.isValid())
        return {};
    return locale.toString(when.toTimeZone(zone).time(), twoDigitTimeFormat(locale));
}

QString dayOfYear(const QDateTime &when, const QLocale &locale, const QTimeZone &zone)
{
    if (!when.isValid())
        return {};
    return locale.toString(when.toTimeZone(zone).date(), monthDayFormat(locale));
}

} // namespace activity
