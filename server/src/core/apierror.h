// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tl/expected.hpp>

#include <string>

namespace vaultserver {

/// @brief A refusal as the client receives it: the HTTP status, a machine code and a sentence for the person.
struct ApiError
{
    int status = 500;
    std::string code;
    std::string message;
};

template <typename T>
using Outcome = tl::expected<T, ApiError>;

inline tl::unexpected<ApiError> refuse(int status, std::string code, std::string message)
{
    return tl::unexpected<ApiError>(ApiError{status, std::move(code), std::move(message)});
}

} // namespace vaultserver
