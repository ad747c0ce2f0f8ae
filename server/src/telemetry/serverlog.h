// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vaultserver {

/// @brief The server's own lines: its messages, each beginning "orvane-vault: ", and the request lines.
/// Errors and warnings go to stderr, the rest to stdout, a whole line at a time. Where a stream is the
/// journal (systemd names its device and inode in JOURNAL_STREAM), each line begins with its syslog
/// priority ("<3>" an error, "<4>" a warning, "<6>" information), which journald files the line under and
/// strips. No caller passes a token, key, password or code.
class ServerLog
{
public:
    enum class Priority {
        Error = 3,
        Warning = 4,
        Info = 6,
    };

    static void error(std::string_view message) { write(Priority::Error, message); }
    static void warning(std::string_view message) { write(Priority::Warning, message); }
    static void info(std::string_view message) { write(Priority::Info, message); }

    /// @brief "orvane-vault: " and @p message, at @p priority.
    static void write(Priority priority, std::string_view message);
    /// @brief @p text as it is, without the prefix: a request line.
    static void line(Priority priority, std::string_view text);

    /// @brief The line written for @p text to a stream that is the journal, or not.
    static std::string format(Priority priority, std::string_view text, bool journal);
};

} // namespace vaultserver
