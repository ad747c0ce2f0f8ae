// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/ratelimiter.h"

#include <QTest>

using namespace vaultserver;

// The token buckets on a clock that moves only when the test moves it.
class TestRateLimiter : public QObject
{
    Q_OBJECT

private:
    std::int64_t m_now = 1'000'000;

    /// How many of @p attempts takes from @p key succeed, all at the same instant.
    static int granted(RateLimiter &limiter, const std::string &key, int attempts)
    {
        int taken = 0;
        for (int i = 0; i < attempts; ++i)
            taken += limiter.take(key) ? 1 : 0;
        return taken;
    }

private Q_SLOTS:
    void aBucketHoldsItsBurstAndRefillsAtItsRate_data()
    {
        QTest::addColumn<int>("burst");
        QTest::addColumn<double>("perSecond");
        QTest::addRow("one at a time") << 1 << 1.0;
        QTest::addRow("look-ups by address") << 20 << 5.0;
        QTest::addRow("look-ups by person") << 10 << 1.0;
        QTest::addRow("slower than one a second") << 3 << 0.5;
        QTest::addRow("fast") << 30 << 10.0;
    }
    void aBucketHoldsItsBurstAndRefillsAtItsRate()
    {
        QFETCH(int, burst);
        QFETCH(double, perSecond);
        RateLimiter limiter(burst, perSecond, 10, [this] { return m_now; });

        QCOMPARE(granted(limiter, "203.0.113.7", burst + 1), burst);
        QVERIFY(!limiter.take("203.0.113.7"));
        QCOMPARE(granted(limiter, "198.51.100.2", burst), burst); // every key has a bucket of its own

        const auto refillMs = static_cast<std::int64_t>(1000 / perSecond);
        m_now += refillMs - 1;
        QVERIFY(!limiter.take("203.0.113.7"));
        m_now += 1;
        QCOMPARE(granted(limiter, "203.0.113.7", 2), 1);

        // Idle time fills the bucket up to its burst, never past it.
        m_now += 3'600'000;
        QCOMPARE(granted(limiter, "203.0.113.7", burst + 1), burst);
    }

    // A full table refuses a new key rather than forget an old key's limit, which would let a client that
    // changes its key each time start afresh; once a bucket has refilled, its key is forgotten to make room.
    void aFullTableForgetsOnlyRefilledBuckets()
    {
        RateLimiter limiter(2, 1, 2, [this] { return m_now; });
        QCOMPARE(granted(limiter, "a", 2), 2);
        QCOMPARE(granted(limiter, "b", 1), 1);
        QVERIFY(!limiter.take("c"));

        m_now += 1'000; // b is full again, a is not
        QVERIFY(limiter.take("c"));
        QCOMPARE(granted(limiter, "a", 2), 1);
    }
};

QTEST_APPLESS_MAIN(TestRateLimiter)
#include "tst_ratelimiter.moc"
