/*
 * Checks how one emitter entry of an effects file is parsed: the values read from a full entry,
 * the defaults of a sparse one, and the faults of malformed ones. Each test hands parseEmitter()
 * parsed JSON together with a file name and a pointer to the entry, which the parser uses only for
 * its fault texts as far as these tests look.
 */
#include "platform/graphics/particle_emitter_def.h"

#include "platform/content/content_error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace palisade {
namespace {

using nlohmann::json;

TEST(EmitterDef, ReadsEveryField) {
    const EmitterDef d = parseEmitter(json::parse(R"({
        "sprite": "particle_smoke", "burst": 12, "rate": 20, "duration": 0.5, "lifetime": [0.4, 0.8],
        "speed": [0.5, 2.0], "angle": [60, 120], "gravity": -1.0, "radius": 0.25, "size": 1.5, "sizeEnd": 2.0,
        "color": "#ff000080", "colorEnd": "#00ff00", "spin": [-90, 90]
    })"),
                                      "content/effects/e.json", "/smoke");
    EXPECT_EQ(d.sprite, "particle_smoke");
    EXPECT_EQ(d.burst, 12);
    EXPECT_FLOAT_EQ(d.rate, 20.0f);
    EXPECT_FLOAT_EQ(d.duration, 0.5f);
    // The burst plus what the rate makes over the duration: 12 + 20 * 0.5 = 22.
    EXPECT_EQ(d.total(), 22);
    EXPECT_FLOAT_EQ(d.lifetime.low, 0.4f);
    EXPECT_FLOAT_EQ(d.lifetime.high, 0.8f);
    EXPECT_FLOAT_EQ(d.angle.high, 120.0f);
    EXPECT_FLOAT_EQ(d.gravity, -1.0f);
    EXPECT_FLOAT_EQ(d.radius, 0.25f);
    EXPECT_FLOAT_EQ(d.size.low, 1.5f) << "one number is a range of one value";
    EXPECT_FLOAT_EQ(d.size.high, 1.5f);
    EXPECT_FLOAT_EQ(d.sizeEnd, 2.0f);
    EXPECT_FLOAT_EQ(d.color.r, 1.0f);
    // The last two digits of "#ff000080" are the alpha, and hexadecimal 80 is 128 of 255. The end
    // colour has six digits and so is fully opaque.
    EXPECT_NEAR(d.color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(d.colorEnd.g, 1.0f);
    EXPECT_FLOAT_EQ(d.colorEnd.a, 1.0f);
    EXPECT_FLOAT_EQ(d.spin.low, -90.0f);
}

// With no rate there is no need for a duration; a burst alone is enough to make particles.
TEST(EmitterDef, DefaultsForABareBurst) {
    const EmitterDef d =
        parseEmitter(json::parse(R"({"sprite": "particle_spark", "burst": 3, "color": "#ffe27aff"})"), "f", "/p");
    EXPECT_FLOAT_EQ(d.rate, 0.0f);
    EXPECT_FLOAT_EQ(d.sizeEnd, 1.0f);
    EXPECT_FLOAT_EQ(d.gravity, 0.0f);
    EXPECT_FLOAT_EQ(d.colorEnd.g, d.color.g) << "no end colour keeps the start colour";
    EXPECT_FLOAT_EQ(d.angle.high, 360.0f) << "all round";
}

TEST(EmitterDef, FaultsNameFileAndPointer) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // The limits work on combined values too: a burst of 1500 plus 1000 a second for 1 second is
    // 2500, above 2000, though the burst alone would pass. A misspelt key such as "gravty" is
    // refused instead of being ignored, and a rate without a duration is a fault.
    const Case cases[] = {
        {R"({"burst": 3})", "content/effects/e.json: /puff: expected \"sprite\""},
        {R"({"sprite": "", "burst": 3})", "content/effects/e.json: /puff/sprite: expected the name of a sprite"},
        {R"({"sprite": "s", "burst": 2.5})",
         "content/effects/e.json: /puff/burst: expected a whole number from 0 to 2000"},
        {R"({"sprite": "s", "burst": 3, "lifetime": [0.8, 0.4]})",
         "content/effects/e.json: /puff/lifetime: expected the low end first"},
        {R"({"sprite": "s", "burst": 3, "speed": [1, 2, 3]})",
         "content/effects/e.json: /puff/speed: expected a number from 0 to 100 or a [low, high] pair"},
        {R"({"sprite": "s", "burst": 3, "speed": -1})",
         "content/effects/e.json: /puff/speed: expected a number from 0 to 100"},
        {R"({"sprite": "s", "burst": 3, "color": "white"})", "content/effects/e.json: /puff/color: expected a colour"},
        {R"({"sprite": "s", "burst": 3, "gravty": 9})",
         "content/effects/e.json: /puff/gravty: expected one of the keys"},
        {R"({"sprite": "s", "rate": 10})", "content/effects/e.json: /puff/duration: expected a duration above 0"},
        {R"({"sprite": "s"})", "content/effects/e.json: /puff: expected an emitter that makes particles"},
        {R"({"sprite": "s", "burst": 1500, "rate": 1000, "duration": 1})",
         "content/effects/e.json: /puff: expected at most 2000 particles"},
        {R"({})", "content/effects/e.json: /puff: expected \"sprite\""},
        {R"([1])", "content/effects/e.json: /puff: expected an emitter"},
    };
    for (const Case& c : cases) {
        try {
            // The pointer passed in is the start of the one reported: a fault in a field adds its
            // key, as in /puff/burst, while a fault of the entry as a whole stays at /puff.
            parseEmitter(json::parse(c.entry), "content/effects/e.json", "/puff");
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.entry << " was accepted";
        } catch (const ContentError& e) {
            // The text need only occur somewhere in the message, so what follows it may change
            // without breaking the case.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.entry << ": " << e.what();
        }
    }
}

} // namespace
} // namespace palisade
