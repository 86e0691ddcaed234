#pragma once

#include <cstdint>
#include <vector>

namespace palisade {

// A line of text's coverage, one byte a pixel (0 empty, 255 covered), rows top to bottom.
struct Coverage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

// The coverage of an outline `radius` pixels wide around `letters`: everything within that
// distance of the letters' ink, the letters included, with soft edges where a round corner cuts
// a pixel. It is `radius` pixels larger than `letters` on every side. Built from the letters'
// own coverage, so a line of text is rasterised once rather than a second time, stroked.
Coverage outlineAround(const Coverage& letters, int radius);

} // namespace palisade
