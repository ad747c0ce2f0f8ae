// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vaultserver {

/// @brief A prepared statement as one store runs it; Statement is what the vault's code uses. Parameters
/// are numbered from 1, columns from 0.
class Query
{
public:
    virtual ~Query() = default;

    /// @brief Forgets the bindings and any rows of an earlier run.
    virtual void reset() = 0;
    virtual void bindText(int index, std::string_view text) = 0;
    virtual void bindInteger(int index, std::int64_t number) = 0;
    virtual void bindBlob(int index, std::string_view bytes) = 0;
    virtual void bindNull(int index) = 0;

    /// @brief Advances to the next row (running the statement first when needed); false when there is none.
    virtual bool step() = 0;

    virtual bool isNull(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual std::string blob(int column) const = 0;
    virtual std::int64_t integer(int column) const = 0;
};

} // namespace vaultserver
