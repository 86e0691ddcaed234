/*
 * Checks the table that says which physics layers collide, and the parser that fills it from JSON.
 * A layer's index is its place in the order of adding and also picks its bit in the category and
 * mask values. Misuse of the table throws standard exceptions, while bad content throws a
 * ContentError whose text gives the file, the place in it, what was expected and what was found.
 */
#include "platform/physics/layer_matrix.h"

#include "platform/content/content_error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace palisade {
namespace {

// The order of these calls fixes the indices, Default 0, Red 1 and Blue 2, and the bit patterns
// expected below rest on them.
LayerMatrix threeLayers() {
    LayerMatrix matrix;
    matrix.addLayer("Default");
    matrix.addLayer("Red");
    matrix.addLayer("Blue");
    return matrix;
}

TEST(LayerMatrix, EveryPairCollidesUntilToldOtherwiseAndBothWaysRound) {
    LayerMatrix matrix = threeLayers();
    EXPECT_EQ(matrix.maskBits(1), 0b111);
    matrix.setCollides(1, 1, false);
    // Set as (2, 0) but read both ways round: layer 0 loses bit 2 and has 0b011, layer 2 loses bit
    // 0 and has 0b110. Layer 1 lost its own bit above and has 0b101.
    matrix.setCollides(2, 0, false);
    EXPECT_FALSE(matrix.collides(1, 1));
    EXPECT_FALSE(matrix.collides(0, 2));
    EXPECT_FALSE(matrix.collides(2, 0));
    EXPECT_TRUE(matrix.collides(1, 2));
    EXPECT_EQ(matrix.maskBits(0), 0b011);
    EXPECT_EQ(matrix.maskBits(1), 0b101);
    EXPECT_EQ(matrix.maskBits(2), 0b110);
    EXPECT_EQ(matrix.categoryBits(2), 0b100);

    matrix.setCollides(0, 2, true);
    EXPECT_TRUE(matrix.collides(2, 0));
    // A layer added late gets index 3 and collides with the others from the start. Red's mask
    // grows from 0b101 to 0b1101, and the bit for Red against itself stays off.
    const int later = matrix.addLayer("Fence");
    EXPECT_TRUE(matrix.collides(later, 1));
    EXPECT_EQ(matrix.maskBits(1), 0b1101);
}

TEST(LayerMatrix, NamesAndMasks) {
    const LayerMatrix matrix = threeLayers();
    EXPECT_EQ(matrix.count(), 3);
    EXPECT_EQ(matrix.indexOf("Blue"), 2);
    // An unknown name gives -1 here, but maskOf throws on one, so a misspelt layer cannot quietly
    // drop out of a mask.
    EXPECT_EQ(matrix.indexOf("Green"), -1);
    EXPECT_EQ(matrix.name(1), "Red");
    EXPECT_EQ(matrix.maskOf({"Default", "Blue"}), 0b101u);
    EXPECT_EQ(matrix.maskOf({}), 0u);
    EXPECT_THROW(matrix.maskOf({"Red", "Gren"}), std::invalid_argument);
}

TEST(LayerMatrix, RefusesBadLayers) {
    LayerMatrix matrix = threeLayers();
    EXPECT_THROW(matrix.addLayer("Red"), std::invalid_argument);
    EXPECT_THROW(matrix.addLayer(""), std::invalid_argument);
    // With three layers the last valid index is 2, so 3 is the first one out of range.
    EXPECT_THROW(matrix.name(3), std::out_of_range);
    EXPECT_THROW(matrix.setCollides(0, -1, false), std::out_of_range);
    EXPECT_THROW(matrix.maskBits(3), std::out_of_range);
    // Fills the table to its limit of 16; the last layer, 15, then has all sixteen mask bits set.
    // The name tried afterwards is new, so it can be refused only for the count.
    for (int i = matrix.count(); i < LayerMatrix::kMaxLayers; ++i) matrix.addLayer("L" + std::to_string(i));
    EXPECT_EQ(matrix.maskBits(15), 0xFFFF);
    EXPECT_THROW(matrix.addLayer("OneTooMany"), std::length_error);
}

TEST(LayerMatrixParser, ReadsLayersAndIgnoredPairs) {
    const LayerMatrix matrix = parseLayerMatrix(nlohmann::json::parse(R"({
        "layers": ["Default", "Red", "Blue"],
        "ignore": [["Red", "Red"], ["Blue", "Blue"]]
    })"),
                                                "layers.json");
    ASSERT_EQ(matrix.count(), 3);
    EXPECT_EQ(matrix.name(2), "Blue");
    EXPECT_FALSE(matrix.collides(1, 1));
    EXPECT_FALSE(matrix.collides(2, 2));
    EXPECT_TRUE(matrix.collides(1, 2));
    EXPECT_TRUE(matrix.collides(0, 0));

    // The ignore list may be left out, and then every pair collides.
    const LayerMatrix noIgnores = parseLayerMatrix(nlohmann::json::parse(R"({"layers": ["A"]})"), "f.json");
    EXPECT_TRUE(noIgnores.collides(0, 0));
}

TEST(LayerMatrixParser, ErrorsNameFilePointerAndExpectation) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Positions count from zero, so /ignore/0/1 is the second name of the first pair. The long
    // list runs from A to Q, 17 names against a limit of 16. In the last case the slash inside the
    // key a/b is written ~1, as JSON Pointer requires, so that it does not read as a step down.
    const Case cases[] = {
        {R"([])", "m.json: /: expected an object with \"layers\" and \"ignore\", found a list ([])"},
        {R"({"ignore": []})", "m.json: /layers: expected a non-empty array of layer names, found none"},
        {R"({"layers": "Red"})",
         "m.json: /layers: expected a non-empty array of layer names, found a string (\"Red\")"},
        {R"({"layers": []})", "m.json: /layers: expected a non-empty array of layer names, found a list ([])"},
        {R"({"layers": ["A","B","C","D","E","F","G","H","I","J","K","L","M","N","O","P","Q"]})",
         "m.json: /layers: expected at most 16 layers, found 17"},
        {R"({"layers": ["Red", 7]})", "m.json: /layers/1: expected a layer name, found a number (7)"},
        {R"({"layers": ["Red", ""]})", "m.json: /layers/1: expected a layer name, found a string (\"\")"},
        {R"({"layers": ["Red", "Blue", "Red"]})",
         "m.json: /layers/2: expected a layer name not listed before, found a string (\"Red\")"},
        {R"({"layers": ["Red"], "ignore": {}})",
         "m.json: /ignore: expected an array of pairs of layer names, found an object ({})"},
        {R"({"layers": ["Red"], "ignore": [["Red", "Red"], ["Red"]]})",
         "m.json: /ignore/1: expected a pair of layer names, found a list ([\"Red\"])"},
        {R"({"layers": ["Red"], "ignore": [["Red", "Bleu"]]})",
         "m.json: /ignore/0/1: expected a layer name listed in /layers, found a string (\"Bleu\")"},
        {R"({"layers": ["Red"], "ignore": [[3, "Red"]]})",
         "m.json: /ignore/0/0: expected a layer name listed in /layers, found a number (3)"},
        {R"({"layers": ["Red"], "ignored": []})",
         "m.json: /ignored: expected only \"layers\" and \"ignore\", found \"ignored\""},
        {R"({"layers": ["Red"], "a/b": []})", "m.json: /a~1b: expected only \"layers\" and \"ignore\", found \"a/b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Caught by hand because the exact text matters, not just the type. ADD_FAILURE reports
        // input that was accepted and lets the remaining cases run.
        try {
            parseLayerMatrix(nlohmann::json::parse(c.json), "m.json");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace palisade
