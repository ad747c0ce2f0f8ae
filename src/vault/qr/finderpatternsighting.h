// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace vault {

/// @brief Whether a grey camera frame shows what could be a QR finder pattern, in either polarity.
///
/// A quick look, a small fraction of one ZXing pass, that lets a frame with nothing like a code skip the costly
/// retries. It reads the frame at half size with the median of each 2 × 2 block, which shrugs off isolated
/// speckles, against a threshold local to each neighbourhood, so that a faint code on a busy ground still
/// separates. A sighting is a run of dark, light, dark, light, dark (or the reverse) in proportions 1:1:3:1:1
/// across a row, confirmed down the column through its middle.
bool showsFinderPattern(const QImage &grey);

} // namespace vault
