/*
 * Checks the random source with fixed seeds, which keeps the statistical bounds repeatable from
 * run to run. Integer ranges leave out their upper bound, float ranges may touch both ends, and a
 * seed fixes the whole sequence of mixed draws.
 */
#include "platform/time/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace palisade {
namespace {

TEST(RandomTest, IntegerDrawsStopBelowTheUpperBound) {
    struct Case {
        int low, high;
    };
    for (Case c : {Case{1, 4}, Case{-3, 0}, Case{0, 2}}) {
        SCOPED_TRACE(c.low);
        Random random(11);
        std::map<int, int> seen;
        // A value that is not drawn gets no entry, so the map's size reveals gaps as well as
        // strays.
        for (int i = 0; i < 3000; ++i) ++seen[random.range(c.low, c.high)];
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low)) << "every value comes up, none outside";
        EXPECT_EQ(seen.begin()->first, c.low);
        EXPECT_EQ(seen.rbegin()->first, c.high - 1);
        // For {1, 4} an even spread is 1000 of each value, and each must pass 3000 / 3 / 2 = 500.
        for (auto [value, count] : seen) EXPECT_GT(count, 3000 / (c.high - c.low) / 2) << value;
    }
    Random random(11);
    EXPECT_EQ(random.range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(random.range(5, 2), 5);
}

TEST(RandomTest, FloatDrawsStayWithinBothBoundsAndReachThem) {
    Random random(3);
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.range(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Even draws over a width of 4 put about 50 of the 20000 within 0.01 of each end.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 1.99f);
    EXPECT_EQ(random.range(0.5f, 0.5f), 0.5f) << "a point range can only give the point";
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    auto draws = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(r.range(0, 1000)));
            out.push_back(r.range(0.0f, 1.0f));
        }
        return out;
    };
    Random a(42), b(42), c(43);
    const auto first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    // By now 100 draws have been taken from a, and reseeding must discard that progress.
    a.reseed(42);
    EXPECT_EQ(first, draws(a)) << "reseeding starts the sequence over";
}

} // namespace
} // namespace palisade
