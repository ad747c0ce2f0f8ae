// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace core {

/// @brief The one error value of the client: a sentence for the person, and what the server said.
struct AppError
{
    QString message;             ///< a complete sentence, shown to the person unchanged
    std::optional<int> status;   ///< HTTP status of a vault-server answer, or 401 when nobody is signed in
    std::optional<QString> code; ///< the server's machine-readable code

    bool operator==(const AppError &) const = default;
};

} // namespace core
