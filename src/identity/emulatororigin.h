// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>

namespace identity {

/// @brief The origin of the Auth emulator named by VITE_FIREBASE_AUTH_EMULATOR_URL, once it has passed the
/// rule for a local HTTP origin ("http://127.0.0.1:9099" for "http://127.0.0.1:9099/").
[[nodiscard]] core::Result<QString> checkedEmulatorOrigin(const QString &setting);

} // namespace identity
