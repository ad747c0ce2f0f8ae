// SPDX-License-Identifier: GPL-3.0-or-later
// The countdown bars' movement: six even steps over the move's duration, the first at once (in the frame that
// draws the new seconds), a jump when motion is off or nothing is on screen, and a new value that overtakes a
// move under way.

#include "faketimekeeper.h"
#include "vault/accounts/countdownmotion.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using testsupport::FakeTimekeeper;
using vault::CountdownMotion;

class TestCountdownMotion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movesInEvenSteps()
    {
        FakeTimekeeper clock(0);
        CountdownMotion motion(nullptr, clock);
        motion.setTarget(1.0);
        motion.setDuration(900);
        motion.setAnimated(true);
        QSignalSpy moves(&motion, &CountdownMotion::fractionChanged);

        motion.setTarget(0.4);
        QList<qreal> seen{std::round(motion.fraction() * 1000) / 1000};
        for (int step = 1; step < CountdownMotion::steps; ++step) {
            clock.advance(180);
            seen.append(std::round(motion.fraction() * 1000) / 1000);
        }
        QCOMPARE(seen, (QList<qreal>{0.9, 0.8, 0.7, 0.6, 0.5, 0.4}));
        clock.advance(1000);
        QCOMPARE(moves.size(), CountdownMotion::steps);
    }

    void aNewValueOvertakesTheMove()
    {
        FakeTimekeeper clock(0);
        CountdownMotion motion(nullptr, clock);
        motion.setDuration(900);
        motion.setAnimated(true);
        motion.setTarget(0.6);
        clock.advance(200); // two steps of six: 0.2
        motion.setTarget(0.2);
        clock.advance(900);
        QCOMPARE(motion.fraction(), 0.2);
    }

    void jumpsWithoutMotion_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<int>("duration");
        QTest::addRow("reduced motion or nothing on screen") << false << 900;
        QTest::addRow("no duration") << true << 0;
    }

    void jumpsWithoutMotion()
    {
        QFETCH(bool, animated);
        QFETCH(int, duration);
        FakeTimekeeper clock(0);
        CountdownMotion motion(nullptr, clock);
        motion.setDuration(duration);
        motion.setAnimated(animated);
        motion.setTarget(0.5);
        QCOMPARE(motion.fraction(), 0.5);
    }

    void stoppingMotionFinishesTheMoveAtOnce()
    {
        FakeTimekeeper clock(0);
        CountdownMotion motion(nullptr, clock);
        motion.setDuration(900);
        motion.setAnimated(true);
        motion.setTarget(0.9);
        motion.setAnimated(false);
        QCOMPARE(motion.fraction(), 0.9);
        QSignalSpy moves(&motion, &CountdownMotion::fractionChanged);
        clock.advance(1000);
        QCOMPARE(moves.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCountdownMotion)
#include "tst_countdownmotion.moc"
