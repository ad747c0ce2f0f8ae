// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apperror.h"

#include <tl/expected.hpp>

namespace core {

/// @brief What every fallible operation returns: its value or the error for the person.
template <typename T>
using Result = tl::expected<T, AppError>;

/// @brief Shorthand for returning a failure with just a message.
inline tl::unexpected<AppError> fail(QString message)
{
    return tl::unexpected(AppError{std::move(message), std::nullopt, std::nullopt});
}

} // namespace core
