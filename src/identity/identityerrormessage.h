// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apperror.h"

namespace identity {

/// @brief The sentence a person sees for an identity failure. Codes of the table get its sentence and keep
/// their code; any other failure, with an unknown code or none, passes unchanged.
core::AppError identityErrorMessage(const core::AppError &failure);

} // namespace identity
