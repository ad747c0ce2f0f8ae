// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/programpages.h"

#if defined(Q_OS_LINUX)
#include <QByteArray>
#include <QFile>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#endif

namespace style {

namespace {

#if defined(Q_OS_LINUX)
/// Whether each of the pages from `first` to `end` is either the file's own page, as the file has it, or not in
/// memory at all and read as nothing but zeros or the file's page again: as /proc/self/pagemap says, one 64-bit
/// entry per page, bit 63 set when the page is in memory, 62 when it was swapped out, 61 when it is a file's.
bool onlyFilePages(quintptr first, quintptr end, quintptr page)
{
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (!pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !pagemap.seek(qint64(first / page * 8)))
        return false;
    const qint64 count = qint64((end - first) / page);
    QByteArray entries(count * 8, Qt::Uninitialized);
    if (pagemap.read(entries.data(), entries.size()) != entries.size())
        return false;
    for (qint64 i = 0; i < count; ++i) {
        quint64 entry = 0;
        std::memcpy(&entry, entries.constData() + i * 8, sizeof entry);
        const bool inMemory = entry >> 63 & 1;
        const bool swapped = entry >> 62 & 1;
        const bool filePage = entry >> 61 & 1;
        // A page of the program changed in memory (its relocated pointers) or of the heap is its own copy.
        if (swapped || (inMemory && !filePage))
            return false;
    }
    return true;
}
#endif

} // namespace

bool handBackFilePages(const void *data, qsizetype size)
{
#if defined(Q_OS_LINUX)
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<quintptr>(data);
    // Only the pages the bytes fill alone: the ones they share hold other data.
    const quintptr first = (begin + page - 1) & ~(page - 1);
    const quintptr end = (begin + quintptr(size)) & ~(page - 1);
    if (end <= first || !onlyFilePages(first, end, page))
        return false;
    return madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED) == 0;
#else
    Q_UNUSED(data)
    Q_UNUSED(size)
    return false;
#endif
}

} // namespace style
