// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vault {

/// @brief The mark drawn before an account's name. The name is compared exactly, letter case included, so
/// "google" gets the globe.
enum class ServiceLogo { Globe, Google, Facebook, GitHub, Amazon, Notion, Figma };

ServiceLogo serviceLogo(const QString &name);

/// @brief A stable key for the view to draw the mark by ("google", …, "globe").
QString serviceLogoKey(ServiceLogo logo);

} // namespace vault
