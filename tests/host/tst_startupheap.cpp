// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up freed inside the heap goes back to the system once the first page is drawn.

#include "host/startup.h"

#include <QFile>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

/// The process's resident anonymous memory, heap included, in kB.
qint64 residentAnonymousKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

class TestStartupHeap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freedHeapIsReturnedAfterTheFirstSettledFrame()
    {
#if !defined(__GLIBC__)
        QSKIP("only the GNU C library keeps freed pages inside its heap");
#endif
        QQuickWindow window;
        window.resize(200, 200);
        bool settled = false;
        host::returnStartupHeapAfterFirstSettledFrame(window, [&settled] { return settled; });

        // 8 MB in blocks too small for malloc to map on their own, all freed but the last, which holds them below
        // the heap's top where freeing returns nothing by itself: what compiling and making the first page leave.
        constexpr int blockSize = 1024;
        std::vector<char *> blocks(8 * 1024);
        for (char *&block : blocks) {
            block = static_cast<char *>(std::malloc(blockSize));
            std::memset(block, 1, blockSize);
        }
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
            std::free(blocks[i]);
        const qint64 freed = residentAnonymousKilobytes();
        QVERIFY(freed > 0);

        // The loading screen's frames: start-up is not over, the pages stay.
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(frames.wait());
        QCOMPARE_GT(residentAnonymousKilobytes(), freed - 2 * 1024);

        settled = true;
        window.update();
        QVERIFY(frames.wait());
        QCOMPARE_LT(residentAnonymousKilobytes(), freed - 6 * 1024);
        std::free(blocks.back());
    }
};

QTEST_MAIN(TestStartupHeap)
#include "tst_startupheap.moc"
