#include <gtest/gtest.h>

#include "platform/graphics/letterbox.h"

namespace palisade {
namespace {

struct LetterboxCase {
    int width, height;
    float x, y; // window pixel, origin top left
    float canvasX, canvasY;
};

class LetterboxMapping : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxMapping, WindowPixelsLandOnTheCanvas) {
    const LetterboxCase c = GetParam();
    const Letterbox box = Letterbox::fit(c.width, c.height);
    const Vec2 p = box.windowToCanvas(c.x, c.y);
    EXPECT_NEAR(p.x, c.canvasX, 0.01f);
    EXPECT_NEAR(p.y, c.canvasY, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxMapping,
                         ::testing::Values(LetterboxCase{1280, 720, 0, 0, 0,
                                                         720}, // same size: top left is the canvas top
                                           LetterboxCase{1280, 720, 640, 360, 640, 360}, // centre
                                           LetterboxCase{640, 360, 320, 360, 640, 0}, // half size: bottom edge
                                           LetterboxCase{1920, 1080, 1920, 1080, 1280, 0}, // larger, same aspect
                                           LetterboxCase{1280, 1024, 0, 152, 0, 720}, // taller: bars above and below
                                           LetterboxCase{1280, 1024, 640, 512, 640, 360},
                                           LetterboxCase{2000, 720, 360, 0, 0, 720}, // wider: bars left and right
                                           LetterboxCase{2000, 720, 1640, 720, 1280, 0}));

TEST(Letterbox, TouchFractionsMapThroughTheSameBars) {
    const Letterbox box = Letterbox::fit(1280, 1024);
    const Vec2 centre = box.normalizedToCanvas(0.5f, 0.5f);
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    // A finger in the top bar is above the canvas, not on it.
    EXPECT_GT(box.normalizedToCanvas(0.5f, 0.05f).y, 720.0f);
}

} // namespace
} // namespace palisade
