// SPDX-License-Identifier: GPL-3.0-or-later
// Handing back the program's pages: only a file's own pages go, never memory whose contents live nowhere else.

#include "style/programpages.h"

#include <QByteArray>
#include <QResource>
#include <QTest>

#include <cstring>

namespace {

constexpr const char *mark = "mark";

// Pointers the loader writes at start (the program is position-independent): their pages, in the program's
// read-only data once relocated, differ from the file's.
struct PointerTable
{
    const char *entries[2048];
};
constexpr PointerTable makeTable()
{
    PointerTable table{};
    for (const char *&entry : table.entries)
        entry = mark;
    return table;
}
constexpr PointerTable relocated = makeTable();

} // namespace

class TestProgramPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFilesOwnPagesAreHandedBack()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("pages are handed back on Linux only");
#endif
        const QResource face(QStringLiteral(":/fonts/Manrope-Bold.ttf"));
        QVERIFY(face.isValid());
        const QByteArray before(reinterpret_cast<const char *>(face.data()), face.size());
        QVERIFY(style::handBackFilePages(face.data(), face.size()));
        // Read again, from the file.
        QVERIFY(std::memcmp(face.data(), before.constData(), size_t(before.size())) == 0);
    }

    void memoryOfItsOwnIsLeftAlone()
    {
        QByteArray heap(64 * 1024, 'x');
        QVERIFY(!style::handBackFilePages(heap.constData(), heap.size()));
        QCOMPARE(heap, QByteArray(64 * 1024, 'x'));

        // Read through a volatile view, so that the entries are read from memory, not known to the compiler.
        const char *const volatile *entries = relocated.entries;
        QVERIFY(!style::handBackFilePages(relocated.entries, sizeof relocated.entries));
        for (int i = 0; i < 2048; ++i)
            QVERIFY2(entries[i] == mark, qPrintable(QString::number(i)));
    }
};

QTEST_MAIN(TestProgramPages)
#include "tst_programpages.moc"
