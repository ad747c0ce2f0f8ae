// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/query.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vaultserver {

class Connection;

/// @brief Bytes to bind as a BLOB (BYTEA) rather than as text.
struct Blob
{
    std::string_view bytes;
};

/// @brief A prepared statement on either store. Values only ever enter SQL through bound parameters.
class Statement
{
public:
    Statement(Connection &connection, std::string_view sql);

    /// @brief Binds the parameters in order (1, 2, …), replacing earlier bindings.
    template <typename... Values>
    Statement &bind(const Values &...values)
    {
        m_query->reset();
        int index = 0;
        (bindOne(++index, values), ...);
        return *this;
    }

    /// @brief Advances to the next row; false when there is none.
    bool step() { return m_query->step(); }
    /// @brief Runs a statement that returns no rows.
    void run();

    std::string text(int column) const { return m_query->text(column); }
    /// @brief Text, or nothing for NULL.
    std::optional<std::string> optionalText(int column) const;
    std::string blob(int column) const { return m_query->blob(column); }
    std::int64_t integer(int column) const { return m_query->integer(column); }

private:
    void bindOne(int index, std::string_view text) { m_query->bindText(index, text); }
    void bindOne(int index, const std::string &text) { bindOne(index, std::string_view(text)); }
    void bindOne(int index, const char *text) { bindOne(index, std::string_view(text)); }
    void bindOne(int index, std::int64_t number) { m_query->bindInteger(index, number); }
    void bindOne(int index, int number) { bindOne(index, static_cast<std::int64_t>(number)); }
    void bindOne(int index, bool flag) { bindOne(index, static_cast<std::int64_t>(flag)); }
    void bindOne(int index, Blob blob) { m_query->bindBlob(index, blob.bytes); }
    /// Absent text binds as NULL.
    void bindOne(int index, const std::optional<std::string> &text);

    std::unique_ptr<Query> m_query;
};

} // namespace vaultserver
