// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace style {

/// @brief Registers the type faces compiled into the program and makes the text face, at its base size, the
/// application's default font. Call once, after the application object exists and before the interface loads.
///
/// A face that cannot be registered leaves its text in the system's sans-serif face; the client still starts.
void registerFonts();

} // namespace style
