// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/buildsettings.h"
#include "core/result.h"

#include <QString>

namespace api {

/// @brief The vault server's origin ("scheme://host[:port]", no trailing slash) from VITE_BACKEND and
/// VITE_API_URL, or the settings message that says what is wrong with them.
[[nodiscard]] core::Result<QString> apiOrigin(const core::BuildSettings &settings);

} // namespace api
