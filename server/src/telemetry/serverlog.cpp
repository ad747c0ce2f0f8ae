// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry/serverlog.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace vaultserver {

namespace {

// Whether @p fd is the stream that JOURNAL_STREAM ("device:inode") names: a child that inherited the
// variable but writes elsewhere (a redirect, a pipe to a file) must not see priorities in its text.
bool isJournal(int fd)
{
    const char *stream = std::getenv("JOURNAL_STREAM");
    struct stat info = {};
    if (!stream || ::fstat(fd, &info) != 0)
        return false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    return std::sscanf(stream, "%llu:%llu", &device, &inode) == 2 && device == info.st_dev && inode == info.st_ino;
}

struct Streams
{
    bool outIsJournal = isJournal(STDOUT_FILENO);
    bool errIsJournal = isJournal(STDERR_FILENO);
    std::mutex mutex;
};

Streams &streams()
{
    static Streams instance;
    return instance;
}

} // namespace

std::string ServerLog::format(Priority priority, std::string_view text, bool journal)
{
    std::string out;
    if (journal)
        out = "<" + std::to_string(static_cast<int>(priority)) + ">";
    out += text;
    out += '\n';
    return out;
}

void ServerLog::write(Priority priority, std::string_view message)
{
    line(priority, "orvane-vault: " + std::string(message));
}

void ServerLog::line(Priority priority, std::string_view text)
{
    Streams &to = streams();
    const bool toErr = priority != Priority::Info;
    const std::string whole = format(priority, text, toErr ? to.errIsJournal : to.outIsJournal);
    const std::lock_guard lock(to.mutex);
    FILE *stream = toErr ? stderr : stdout;
    std::fwrite(whole.data(), 1, whole.size(), stream);
    std::fflush(stream);
}

} // namespace vaultserver
