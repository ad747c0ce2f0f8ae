// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTest>

namespace testsupport {

/// @brief A private X server (Xvfb) for the duration of one test, so what runs on it really goes through X.
/// display() is empty when Xvfb is not installed or no display could be started.
class VirtualDisplay
{
public:
    explicit VirtualDisplay(QSize screen = {1600, 1200})
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        for (int number = firstNumberToTry(); number < 400; ++number) {
            if (inUse(number))
                continue;
            m_server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (QTest::qWaitFor([&] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); },
                                5000) &&
                m_server.state() == QProcess::Running) {
                m_display = QStringLiteral(":%1").arg(number);
                return;
            }
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    QString display() const { return m_display; }

    /// @brief A display name that no X server answers to, for a start that must fail to reach one.
    static QString unserved()
    {
        int number = firstNumberToTry();
        while (inUse(number))
            ++number;
        return QStringLiteral(":%1").arg(number);
    }

private:
    // Spread by process, so tests running side by side seldom reach for the same number.
    static int firstNumberToTry() { return 90 + QCoreApplication::applicationPid() % 100; }

    // A lock file without a socket is a server still starting, perhaps for a test running beside this one.
    static bool inUse(int number)
    {
        return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
               QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number));
    }

    QProcess m_server;
    QString m_display;
};

} // namespace testsupport
