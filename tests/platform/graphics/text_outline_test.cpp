#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/graphics/text_outline.h"

namespace palisade {
namespace {

Coverage inkFrom(int width, int height, std::initializer_list<std::pair<int, int>> covered, std::uint8_t alpha = 255) {
    Coverage c;
    c.width = width;
    c.height = height;
    c.alpha.assign(static_cast<std::size_t>(width * height), 0);
    for (auto [x, y] : covered) c.alpha[static_cast<std::size_t>(y * width + x)] = alpha;
    return c;
}

int at(const Coverage& c, int x, int y) { return c.alpha[static_cast<std::size_t>(y * c.width + x)]; }

TEST(TextOutline, OnePixelGrowsIntoARoundedSquareOfItsRadius) {
    const Coverage edge = outlineAround(inkFrom(1, 1, {{0, 0}}), 1);
    ASSERT_EQ(edge.width, 3);
    ASSERT_EQ(edge.height, 3);
    EXPECT_EQ(at(edge, 1, 1), 255) << "the letter itself";
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) EXPECT_EQ(at(edge, x, y), 255) << x << "," << y;
    // A quarter of a circle of radius 1 covers pi/4 of the corner pixel.
    for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}}) EXPECT_NEAR(at(edge, x, y), 200, 8) << x << "," << y;
}

// Against the definition, for a letter-like shape at every outline width the font uses: a pixel
// wholly within the radius of ink is covered, one wholly beyond it is empty, and the letters
// themselves stay covered.
TEST(TextOutline, CoversWhatIsWithinItsRadiusOfTheInkAndNothingBeyond) {
    const Coverage letters = inkFrom(6, 7, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}, {2, 3}, {1, 4}, {1, 5}, {4, 5}});
    for (int radius = 1; radius <= 5; ++radius) {
        SCOPED_TRACE(radius);
        const Coverage edge = outlineAround(letters, radius);
        ASSERT_EQ(edge.width, letters.width + 2 * radius);
        ASSERT_EQ(edge.height, letters.height + 2 * radius);
        for (int y = 0; y < edge.height; ++y)
            for (int x = 0; x < edge.width; ++x) {
                // The nearest and farthest any point of this pixel lies from the nearest inked pixel.
                double nearest = 1e9, farthest = 1e9;
                for (int ly = 0; ly < letters.height; ++ly)
                    for (int lx = 0; lx < letters.width; ++lx) {
                        if (at(letters, lx, ly) == 0) continue;
                        const int dx = std::abs(x - radius - lx), dy = std::abs(y - radius - ly);
                        const double gapX = std::max(0, dx - 1), gapY = std::max(0, dy - 1);
                        nearest = std::min(nearest, std::hypot(gapX, gapY));
                        farthest = std::min(farthest, std::hypot(dx, dy));
                    }
                if (farthest <= radius) {
                    EXPECT_EQ(at(edge, x, y), 255) << x << "," << y;
                }
                if (nearest >= radius) {
                    EXPECT_EQ(at(edge, x, y), 0) << x << "," << y;
                }
            }
    }
}

TEST(TextOutline, FaintInkLendsOnlyAsMuchAsItHasAndNoInkNone) {
    const Coverage faint = outlineAround(inkFrom(3, 1, {{1, 0}}, 100), 2);
    int most = 0;
    for (std::uint8_t a : faint.alpha) most = std::max<int>(most, a);
    EXPECT_EQ(most, 100);
    EXPECT_EQ(at(faint, 1, 2), 100) << "two pixels to the side is within a radius of 2";

    const Coverage none = outlineAround(inkFrom(4, 3, {}), 3);
    EXPECT_EQ(none.width, 10);
    EXPECT_EQ(none.height, 9);
    for (std::uint8_t a : none.alpha) EXPECT_EQ(a, 0);
}

} // namespace
} // namespace palisade
