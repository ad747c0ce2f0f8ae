// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace vaultserver {

class Connection;

/// @brief Bytes to bind as a BLOB rather than as text.
struct Blob
{
    std::string_view bytes;
};

/// @brief A prepared statement. Values only ever enter SQL through bound parameters.
class Statement
{
public:
    Statement(Connection &connection, std::string_view sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    /// @brief Binds the parameters in order (1, 2, …), replacing earlier bindings.
    template <typename... Values>
    Statement &bind(const Values &...values)
    {
        resetBindings();
        int index = 0;
        (bindOne(++index, values), ...);
        return *this;
    }

    /// @brief Advances to the next row; false when there is none.
    bool step();
    /// @brief Runs a statement that returns no rows.
    void run();

    std::string text(int column) const;
    std::string blob(int column) const;
    std::int64_t integer(int column) const;

private:
    void resetBindings();
    void bindOne(int index, std::string_view text);
    void bindOne(int index, const std::string &text) { bindOne(index, std::string_view(text)); }
    void bindOne(int index, const char *text) { bindOne(index, std::string_view(text)); }
    void bindOne(int index, std::int64_t number);
    void bindOne(int index, int number) { bindOne(index, static_cast<std::int64_t>(number)); }
    void bindOne(int index, bool flag) { bindOne(index, static_cast<std::int64_t>(flag)); }
    void bindOne(int index, Blob blob);
    /// Absent text binds as NULL.
    void bindOne(int index, const std::optional<std::string> &text);
    [[noreturn]] void fail() const;

    Connection &m_connection;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace vaultserver
