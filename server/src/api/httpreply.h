// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"

#include <nlohmann/json.hpp>

namespace httplib {
struct Response;
}

namespace vaultserver {

/// @brief A successful answer: its status and JSON body.
struct HttpReply
{
    int status = 200;
    nlohmann::json body = nlohmann::json::object();

    /// @brief Writes this reply as JSON.
    void writeTo(httplib::Response &response) const;

    /// @brief Writes the error answer {"error": sentence, "code": machine code}.
    static void writeError(httplib::Response &response, const ApiError &error);
};

} // namespace vaultserver
