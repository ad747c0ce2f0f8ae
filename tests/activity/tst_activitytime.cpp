// SPDX-License-Identifier: GPL-3.0-or-later
// The time and the day of an activity as they read in a few locales and time zones.

#include "activity/activitytime.h"
#include "api/activityevent.h"

#include <QJsonObject>
#include <QTest>

// Checks the texts for an activity's time and day, both from a fixed moment and from an event
// parsed out of JSON. Each test slot is paired with its _data slot, whose rows it fetches by
// column name, so names and types must match on both sides. The first pair varies locale and zone,
// the second the form of "created" while both stay fixed.
class TestActivityTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsInTheLocaleAndZone_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("day");

        // 2026-12-14 15:07:09 UTC.
        QTest::newRow("American, UTC") << "en_US" << QByteArray("UTC") << "03:07 PM"
                                       << "Dec 14";
        QTest::newRow("British, London") << "en_GB" << QByteArray("Europe/London") << "15:07"
                                         << "14 Dec";
        // Berlin is an hour ahead of UTC in December, so 15:07 reads 16:07.
        QTest::newRow("German, Berlin") << "de_DE" << QByteArray("Europe/Berlin") << "16:07"
                                        << "14. Dez.";
        // Past midnight in the zone: the day is the zone's, the next one.
        QTest::newRow("American, Tokyo") << "en_US" << QByteArray("Asia/Tokyo") << "12:07 AM"
                                         << "Dec 15";
        // Eight hours behind UTC in December: the morning of the same day, with the leading zero
        // kept.
        QTest::newRow("British, Los Angeles") << "en_GB" << QByteArray("America/Los_Angeles") << "07:07"
                                              << "14 Dec";
    }

    void readsInTheLocaleAndZone()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, zone);
        QFETCH(QString, time);
        QFETCH(QString, day);
        const QDateTime when(QDate(2026, 12, 14), QTime(15, 7, 9), QTimeZone::utc());
        QCOMPARE(activity::timeOfDay(when, QLocale(locale), QTimeZone(zone)), time);
        QCOMPARE(activity::dayOfYear(when, QLocale(locale), QTimeZone(zone)), day);
    }

    void createdAsNumberOrTextOrNeither_data()
    {
        QTest::addColumn<QJsonValue>("created");
        QTest::addColumn<QString>("time");

        // 1,796,742,429 seconds leave 54,429 past the last UTC midnight, which is 15:07:09.
        QTest::newRow("milliseconds") << QJsonValue(1'796'742'429'000.0) << "15:07";
        QTest::newRow("ISO text") << QJsonValue("2026-12-14T15:07:09Z") << "15:07";
        // The offset must be taken off: 16:07:09 at +01:00 is 15:07:09 UTC.
        QTest::newRow("ISO text with an offset") << QJsonValue("2026-12-14T16:07:09+01:00") << "15:07";
        // Better no time than a wrong one.
        QTest::newRow("unreadable") << QJsonValue("yesterday") << "";
        QTest::newRow("missing") << QJsonValue() << "";
    }

    void createdAsNumberOrTextOrNeither()
    {
        QFETCH(QJsonValue, created);
        QFETCH(QString, time);
        QJsonObject object{{"id", "e1"}, {"action", "Copied a code"}};
        // A default QJsonValue is null, so the "missing" row leaves the member out instead of
        // sending a null.
        if (!created.isUndefined() && !created.isNull())
            object.insert("created", created);
        const api::ActivityEvent event = api::ActivityEvent::fromJson(object);
        const QTimeZone utc = QTimeZone::utc();
        QCOMPARE(activity::timeOfDay(event.created, QLocale(QStringLiteral("en_GB")), utc), time);
        // The day must be empty exactly when the time is.
        QCOMPARE(activity::dayOfYear(event.created, QLocale(QStringLiteral("en_GB")), utc).isEmpty(), time.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestActivityTime)
#include "tst_activitytime.moc"
