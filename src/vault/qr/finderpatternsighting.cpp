// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/qr/finderpatternsighting.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace vault {

namespace {

// At half size a module under 2 px (4 px in the frame) is too small to tell from speckle, which matches the
// proportions often at that scale.
constexpr int smallestPattern = 14;
constexpr int block = 16;
// A code's three finder patterns are each crossed by several rows, yet a faint code of 4 px modules may show
// only two; uniform speckle shows two on about one frame in eight, which then merely costs the retries.
constexpr int sightingsForACode = 2;

struct HalfSize
{
    int width = 0;
    int height = 0;
    std::vector<uchar> dark;

    bool at(int x, int y) const { return dark[size_t(y) * width + x]; }
};

/// Each 2 × 2 block's two middle values averaged: one speckle in a block moves it little.
std::vector<uchar> halved(const QImage &grey, int width, int height)
{
    std::vector<uchar> out(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar *top = grey.constScanLine(2 * y);
        const uchar *bottom = grey.constScanLine(2 * y + 1);
        uchar *target = out.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const int a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            const int sum = a + b + c + d;
            const int low = std::min(std::min(a, b), std::min(c, d));
            const int high = std::max(std::max(a, b), std::max(c, d));
            target[x] = uchar((sum - low - high) / 2);
        }
    }
    return out;
}

/// Dark where a pixel is below the mean of the 3 × 3 blocks around its own.
HalfSize binarised(const QImage &grey)
{
    HalfSize image;
    image.width = grey.width() / 2;
    image.height = grey.height() / 2;
    const std::vector<uchar> pixels = halved(grey, image.width, image.height);
    const int columns = (image.width + block - 1) / block;
    const int rows = (image.height + block - 1) / block;
    std::vector<int> sums(size_t(columns) * rows, 0);
    std::vector<int> counts(size_t(columns) * rows, 0);
    for (int y = 0; y < image.height; ++y) {
        const uchar *row = pixels.data() + size_t(y) * image.width;
        int *rowSums = sums.data() + size_t(y / block) * columns;
        int *rowCounts = counts.data() + size_t(y / block) * columns;
        for (int column = 0; column < columns; ++column) {
            const int end = std::min(image.width, (column + 1) * block);
            for (int x = column * block; x < end; ++x)
                rowSums[column] += row[x];
            rowCounts[column] += end - column * block;
        }
    }
    std::vector<uchar> thresholds(sums.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            long sum = 0;
            long count = 0;
            for (int dy = std::max(0, row - 1); dy <= std::min(rows - 1, row + 1); ++dy) {
                for (int dx = std::max(0, column - 1); dx <= std::min(columns - 1, column + 1); ++dx) {
                    sum += sums[size_t(dy) * columns + dx];
                    count += counts[size_t(dy) * columns + dx];
                }
            }
            thresholds[size_t(row) * columns + column] = uchar(sum / std::max(1L, count));
        }
    }
    image.dark.resize(pixels.size());
    for (int y = 0; y < image.height; ++y) {
        const size_t at = size_t(y) * image.width;
        const uchar *rowThresholds = thresholds.data() + size_t(y / block) * columns;
        for (int column = 0; column < columns; ++column) {
            const int end = std::min(image.width, (column + 1) * block);
            for (int x = column * block; x < end; ++x)
                image.dark[at + x] = pixels[at + x] < rowThresholds[column];
        }
    }
    return image;
}

/// Five runs in proportions 1:1:3:1:1, each within half a module of its share, as ZXing's own check has it.
bool finderProportions(const std::array<int, 5> &runs)
{
    int total = 0;
    for (const int run : runs)
        total += run;
    if (total < smallestPattern)
        return false;
    // Fixed point by seven, so that a module of total / 7 needs no division.
    const int module = total;
    const int slack = module / 2;
    return std::abs(runs[0] * 7 - module) < slack && std::abs(runs[1] * 7 - module) < slack &&
           std::abs(runs[2] * 7 - 3 * module) < 3 * slack && std::abs(runs[3] * 7 - module) < slack &&
           std::abs(runs[4] * 7 - module) < slack;
}

/// The five runs centred on (x, y) down its column, starting with the colour `centreDark` has at the centre.
bool confirmedDown(const HalfSize &image, int x, int y, bool centreDark)
{
    std::array<int, 5> runs{};
    int up = y;
    for (int run = 2, colour = centreDark; run >= 0; --run, colour = !colour) {
        while (up >= 0 && image.at(x, up) == bool(colour)) {
            ++runs[run];
            --up;
        }
    }
    int down = y + 1;
    for (int run = 2, colour = centreDark; run < 5; ++run, colour = !colour) {
        while (down < image.height && image.at(x, down) == bool(colour)) {
            ++runs[run];
            ++down;
        }
    }
    return finderProportions(runs);
}

} // namespace

bool showsFinderPattern(const QImage &grey)
{
    if (grey.format() != QImage::Format_Grayscale8 || grey.width() < 2 * smallestPattern ||
        grey.height() < 2 * smallestPattern)
        return false;
    const HalfSize image = binarised(grey);
    int sightings = 0;
    for (int y = 0; y < image.height; ++y) {
        // The last five runs along the row, the newest last, and where the middle one of them began.
        std::array<int, 5> runs{};
        std::array<int, 5> starts{};
        bool colour = image.at(0, y);
        int length = 0;
        for (int x = 0; x <= image.width; ++x) {
            if (x < image.width && image.at(x, y) == colour) {
                ++length;
                continue;
            }
            std::rotate(runs.begin(), runs.begin() + 1, runs.end());
            std::rotate(starts.begin(), starts.begin() + 1, starts.end());
            runs[4] = length;
            starts[4] = x - length;
            // The middle run has the colour of the run just closed: two colour changes before it.
            if (finderProportions(runs) && confirmedDown(image, starts[2] + runs[2] / 2, y, colour) &&
                ++sightings == sightingsForACode)
                return true;
            if (x < image.width) {
                colour = image.at(x, y);
                length = 1;
            }
        }
    }
    return false;
}

} // namespace vault
