// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

/// When an activity happened, as a person reads it: pure functions of a point in time, a locale and a time zone.
namespace activity {

/// @brief The time of day in `zone`: hours and minutes, two digits each, on the locale's 12- or 24-hour clock
/// ("03:07 PM" in American English, "15:07" in British English or German). Empty for an invalid time.
QString timeOfDay(const QDateTime &when, const QLocale &locale, const QTimeZone &zone);

/// @brief The calendar day in `zone`: the locale's abbreviated month and the day without a leading zero, in the
/// locale's order ("Dec 14" in American English, "14 Dec" in British English, "14. Dez." in German). Empty for
/// an invalid time.
QString dayOfYear(const QDateTime &when, const QLocale &locale, const QTimeZone &zone);

} // namespace activity
