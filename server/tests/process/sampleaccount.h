// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

/// @brief The body of a valid request to add an account named @p name (a known test key, login octocat).
std::string sampleAccount(const std::string &name = "GitHub");
