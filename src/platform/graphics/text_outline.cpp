#include "platform/graphics/text_outline.h"

#include <algorithm>
#include <cmath>

namespace palisade {

namespace {

constexpr int kSamples = 8; // per side of a pixel, for the share of it a round corner covers
constexpr int kFull = 256;

// How much of the pixel at (dx, dy) from a covered pixel lies within `radius` of it, 0 to
// kFull: whole pixels along the sides, a part of one where the corner rounds off.
int reachOf(int dx, int dy, int radius) {
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            // The sample's distance from the covered pixel, the square [0,1] x [0,1].
            const double x = dx + (sx + 0.5) / kSamples, y = dy + (sy + 0.5) / kSamples;
            const double ox = std::max({0.0, -x, x - 1.0}), oy = std::max({0.0, -y, y - 1.0});
            if (ox * ox + oy * oy <= static_cast<double>(radius) * radius) ++inside;
        }
    return (inside * kFull + kSamples * kSamples / 2) / (kSamples * kSamples);
}

} // namespace

Coverage outlineAround(const Coverage& letters, int radius) {
    radius = std::max(0, radius);
    Coverage out;
    out.width = letters.width + 2 * radius;
    out.height = letters.height + 2 * radius;
    out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    std::vector<bool> inked(static_cast<std::size_t>(letters.height), false);
    for (int y = 0; y < letters.height; ++y) {
        const std::uint8_t* row = letters.alpha.data() + static_cast<std::ptrdiff_t>(y) * letters.width;
        inked[static_cast<std::size_t>(y)] = std::any_of(row, row + letters.width, [](std::uint8_t a) { return a; });
    }
    // Each pixel takes the most any covered pixel within reach lends it: the letters' coverage
    // spread by every offset in turn, each a pass along whole rows that the compiler can widen.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int reach = reachOf(dx, dy, radius);
            if (reach == 0) continue;
            for (int y = 0; y < letters.height; ++y) {
                if (!inked[static_cast<std::size_t>(y)]) continue;
                const std::uint8_t* from = letters.alpha.data() + static_cast<std::ptrdiff_t>(y) * letters.width;
                std::uint8_t* into =
                    out.alpha.data() + static_cast<std::ptrdiff_t>(y + radius + dy) * out.width + (radius + dx);
                for (int x = 0; x < letters.width; ++x) {
                    const auto lent = static_cast<std::uint8_t>((from[x] * reach + kFull - 1) / kFull);
                    into[x] = std::max(into[x], lent);
                }
            }
        }
    return out;
}

} // namespace palisade
