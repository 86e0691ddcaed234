/*
 * Checks how sprites are drawn from text: rows of characters give the shape, a palette turns each
 * character into a colour, and a sprite entry joins the two with an optional pivot, outline or
 * flip. Palettes and shapes go into a PixelArtSources first, and renderSprite() then looks them up
 * by name. Most tests start from the sources armies() builds and compare single pixels, pivots or
 * fault texts. Image rows count down from the top, while pivots are measured up from the bottom
 * left corner.
 */
#include "platform/graphics/pixel_art.h"

#include "platform/content/content_error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace palisade {
namespace {

using nlohmann::json;

// Packed as red, green, blue and alpha from the highest byte down, so "#aa0000" with full alpha is
// 0xaa0000ff.
constexpr std::uint32_t kInk = 0x101010ffu, kRed = 0xaa0000ffu, kBlue = 0x0000aaffu, kWhite = 0xffffffffu;

// Two armies' palettes over one base, and a 3-wide, 2-tall soldier.
PixelArtSources armies() {
    // The palettes form a chain: blue builds on red and red on base, so blue gets "w" and the
    // outline from two steps away and replaces only "C". The palette "plain" stands alone and has
    // no "w", which the fault tests rely on.
    PixelArtSources s;
    s.addPalettes(json::parse(R"({
        "base":  {".": "transparent", "w": "#ffffff", "outline": "#101010"},
        "red":   {"base": "base", "C": "#aa0000"},
        "blue":  {"base": "red", "C": "#0000aa"},
        "plain": {".": "transparent", "C": "#aa0000"}
    })"),
                  "content/palettes/test.json");
    s.addShapes(json::parse(R"({
        "man": {"rows": [".C.", "CwC"], "pivot": [1, 0]}
    })"),
                "content/shapes/test.json");
    return s;
}

// Catches ContentError alone; another exception escapes and fails the test. The text "no error"
// matches none of the expected messages, so a call that wrongly succeeds fails its case as well.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(PixelArt, ColourTexts) {
    // Six digits get full alpha appended: "#1a1c2c" becomes 0x1a1c2cff.
    EXPECT_EQ(parseColourText("#1a1c2c"), 0x1a1c2cffu);
    EXPECT_EQ(parseColourText("#1A1C2C80"), 0x1a1c2c80u);
    // Zero is a valid result here, so a refused text has to be told apart by the empty optional
    // and not by its value.
    EXPECT_EQ(parseColourText("transparent"), 0u);
    // The refused texts have five or seven digits, no leading hash, a digit that is not
    // hexadecimal, or a name other than "transparent".
    for (const char* bad : {"", "#12345", "#1234567", "1a1c2c", "#1a1c2g", "#1a1c2c8", "red"})
        EXPECT_FALSE(parseColourText(bad).has_value()) << bad;
}

TEST(PixelArt, ArmiesShareAShapeAndDifferByPalette) {
    const PixelArtSources s = armies();
    const PixelSprite red = s.renderSprite(json::parse(R"({"shape": "man", "palette": "red"})"), "f", "/a");
    const PixelSprite blue = s.renderSprite(json::parse(R"({"shape": "man", "palette": "blue"})"), "f", "/b");
    ASSERT_EQ(red.image.width, 3);
    ASSERT_EQ(red.image.height, 2);
    // The top row of the shape is ".C.", so its first pixel is clear and its second takes the
    // army's colour. The dot is defined only in base and is found through the chain.
    EXPECT_EQ(red.image.at(0, 0), 0u);
    EXPECT_EQ(red.image.at(1, 0), kRed);
    EXPECT_EQ(red.image.at(1, 1), kWhite) << "inherited from the base's base";
    EXPECT_EQ(blue.image.at(1, 0), kBlue) << "a later palette overrides its base";
    EXPECT_EQ(blue.image.at(1, 1), kWhite);
    EXPECT_FLOAT_EQ(red.pivotX, 1.0f);
    EXPECT_FLOAT_EQ(red.pivotY, 0.0f);
}

TEST(PixelArt, OneOffRowsDefaultPivotAndPivotOverride) {
    const PixelArtSources s = armies();
    const PixelSprite own = s.renderSprite(json::parse(R"({"rows": ["CCCC"], "palette": "red"})"), "f", "/x");
    // Half the width of the row: 4 / 2 = 2.
    EXPECT_FLOAT_EQ(own.pivotX, 2.0f) << "bottom centre when no pivot is given";
    EXPECT_FLOAT_EQ(own.pivotY, 0.0f);
    // The top right corner of a shape 3 wide and 2 tall. The edges count as inside, so this is the
    // furthest a pivot can go.
    const PixelSprite moved =
        s.renderSprite(json::parse(R"({"shape": "man", "palette": "red", "pivot": [3, 2]})"), "f", "/x");
    EXPECT_FLOAT_EQ(moved.pivotX, 3.0f);
    EXPECT_FLOAT_EQ(moved.pivotY, 2.0f);
    EXPECT_FLOAT_EQ(s.shape("man")->pivotX, 1.0f) << "the shape itself keeps its pivot";
}

TEST(PixelArt, OutlineRingsTheShapeWithOnePixelAndShiftsThePivot) {
    const PixelArtSources s = armies();
    const PixelSprite o =
        s.renderSprite(json::parse(R"({"shape": "man", "palette": "red", "outline": true})"), "f", "/o");
    // One pixel is added on each side: 3 + 2 = 5 wide and 2 + 2 = 4 tall.
    ASSERT_EQ(o.image.width, 5);
    ASSERT_EQ(o.image.height, 4);
    // Expected, row 0 at the top: the shape in the middle, ink beside it but not on diagonals.
    const char* expected[] = {"..k..", ".kCk.", "kCwCk", ".kkk."};
    // The clear pixel at 1,1 lies beside the "C" at 2,1 and turns to ink. The one at 0,1 meets the
    // "C" at 1,2 only across a corner and stays clear.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const char c = expected[y][x];
            const std::uint32_t want = c == '.' ? 0u : c == 'k' ? kInk : c == 'C' ? kRed : kWhite;
            EXPECT_EQ(o.image.at(x, y), want) << "at " << x << "," << y;
        }
    // The ring moves the shape one pixel right and one up from the bottom, so the pivot goes from
    // 1,0 to 2,1 and stays on the same spot of the drawing.
    EXPECT_FLOAT_EQ(o.pivotX, 2.0f);
    EXPECT_FLOAT_EQ(o.pivotY, 1.0f);
}

TEST(PixelArt, FlipMirrorsPixelsAndPivot) {
    const PixelArtSources s = armies();
    const PixelSprite f = s.renderSprite(json::parse(R"({"rows": ["Cw.", "CCC"], "palette": "red", "pivot": [0.5, 0],
                                                         "flipX": true})"),
                                         "f", "/x");
    EXPECT_EQ(f.image.at(0, 0), 0u);
    EXPECT_EQ(f.image.at(1, 0), kWhite);
    EXPECT_EQ(f.image.at(2, 0), kRed);
    // Mirrored within the width: 3 - 0.5 = 2.5. The top row "Cw." likewise reads ".wC" afterwards.
    EXPECT_FLOAT_EQ(f.pivotX, 2.5f);
}

// One faulty entry and a piece of the message it must raise; the name only labels a failure. The
// tables for palette and shape files use it too, with a whole file's content as the entry.
struct BadSprite {
    const char* name;
    const char* entry;
    const char* message;
};

TEST(PixelArt, SpriteFaultsNameFileAndPointer) {
    // A fault is reported where the offending text stands: a character the palette lacks points
    // into the shape file when the sprite names a shape, even though the sprite chose the palette.
    // Rows and columns count from 0, so the "w" of "CwC" is row 1, column 1. For the single row
    // "CC" the pivot may reach 2 across and 1 up, which puts 3 outside.
    const BadSprite cases[] = {
        {"character missing from palette", R"({"shape": "man", "palette": "plain"})",
         "content/shapes/test.json: /man/rows/1: expected characters of palette \"plain\", found 'w' at column 1"},
        {"ragged rows", R"({"rows": ["CC", "C"], "palette": "red"})",
         "content/sprites/s.json: /hero/rows/1: expected a row of 2 characters like the first, found 1"},
        {"no rows", R"({"rows": [], "palette": "red"})",
         "content/sprites/s.json: /hero/rows: expected a non-empty list"},
        {"unknown shape", R"({"shape": "woman", "palette": "red"})",
         "content/sprites/s.json: /hero/shape: expected the name of a shape from content/shapes, found \"woman\""},
        {"unknown palette", R"({"shape": "man", "palette": "green"})",
         "content/sprites/s.json: /hero/palette: expected the name of a palette from content/palettes, found "
         "\"green\""},
        {"no palette", R"({"shape": "man"})", "content/sprites/s.json: /hero: expected \"palette\""},
        {"shape and rows", R"({"shape": "man", "rows": ["C"], "palette": "red"})",
         "content/sprites/s.json: /hero: expected exactly one of \"shape\""},
        {"empty entry", R"({})", "content/sprites/s.json: /hero: expected exactly one of \"shape\""},
        {"pivot outside", R"({"rows": ["CC"], "palette": "red", "pivot": [3, 0]})",
         "content/sprites/s.json: /hero/pivot: expected a pivot [x, y] with x from 0 to 2 and y from 0 to 1"},
        {"pivot not a pair", R"({"shape": "man", "palette": "red", "pivot": [1]})",
         "content/sprites/s.json: /hero/pivot: expected a pivot"},
        {"typo in a key", R"({"shape": "man", "palette": "red", "outlined": true})",
         "content/sprites/s.json: /hero/outlined: expected one of the keys shape, rows, pivot, palette, outline, "
         "flipX"},
        {"outline not a flag", R"({"shape": "man", "palette": "red", "outline": 1})",
         "content/sprites/s.json: /hero/outline: expected true or false"},
        {"outline without a colour", R"({"shape": "man", "palette": "plain2", "outline": true})",
         "content/sprites/s.json: /hero/outline: expected a palette with an \"outline\" colour"},
        {"palette on a missing base", R"({"shape": "man", "palette": "orphan"})",
         "content/palettes/more.json: /orphan/base: expected the name of a palette from content/palettes, found "
         "\"gone\""},
        {"palettes in a loop", R"({"shape": "man", "palette": "loopA"})",
         "expected palettes that do not build on themselves"},
    };
    // The palette "plain2" knows all characters of the shape and lacks just the outline, so that
    // case cannot fail for a missing character first.
    PixelArtSources s = armies();
    // Adding these is expected to succeed although "orphan" has no base to build on and the two
    // loops name each other. Their faults come up when a sprite uses them, and a palette may name
    // a base that is defined after it.
    s.addPalettes(
        json::parse(R"({"plain2": {".": "transparent", "C": "#aa0000", "w": "#ffffff"}, "orphan": {"base": "gone"},
                                 "loopA": {"base": "loopB"}, "loopB": {"base": "loopA"}})"),
        "content/palettes/more.json");
    // All cases share the same sources, so a refused sprite must not spoil the ones rendered after
    // it.
    for (const BadSprite& c : cases) {
        const std::string what =
            errorOf([&] { s.renderSprite(json::parse(c.entry), "content/sprites/s.json", "/hero"); });
        EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
}

TEST(PixelArt, PaletteAndShapeFileFaults) {
    // The entry is a whole palette file, so the pointer starts at the palette's name: "/p/ab" is
    // the key "ab" of palette "p". The duplicate is "red", which armies() has already added from
    // another file.
    const BadSprite cases[] = {
        {"two-character key", R"({"p": {"ab": "#ffffff"}})",
         "content/palettes/p.json: /p/ab: expected a single visible character"},
        {"bad colour", R"({"p": {"a": "#fffff"}})", "content/palettes/p.json: /p/a: expected a colour \"#rrggbb\""},
        {"not an object", R"({"p": ["#ffffff"]})", "content/palettes/p.json: /p: expected a palette"},
        {"duplicate palette", R"({"red": {"a": "#ffffff"}})",
         "content/palettes/p.json: /red: expected a palette name unique across content/palettes, found \"red\" already "
         "defined in content/palettes/test.json"},
    };
    for (const BadSprite& c : cases) {
        // New sources for each case: several entries define "p", and anything kept from an earlier
        // one could raise the duplicate fault instead.
        PixelArtSources s = armies();
        const std::string what = errorOf([&] { s.addPalettes(json::parse(c.entry), "content/palettes/p.json"); });
        EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
    // The first row sets the width, so in "CCC", "CC", "CCC" the fault is at row 1, the first to
    // differ. A shape takes no palette key, since the sprite picks the palette.
    const BadSprite shapes[] = {
        {"duplicate shape", R"({"man": {"rows": ["C"]}})",
         "content/shapes/s.json: /man: expected a shape name unique across content/shapes, found \"man\" already "
         "defined in content/shapes/test.json"},
        {"ragged shape", R"({"dog": {"rows": ["CCC", "CC", "CCC"]}})",
         "content/shapes/s.json: /dog/rows/1: expected a row of 3"},
        {"row not text", R"({"dog": {"rows": ["CCC", 7]}})",
         "content/shapes/s.json: /dog/rows/1: expected a row of palette characters"},
        {"unknown key", R"({"dog": {"rows": ["C"], "palette": "red"}})",
         "content/shapes/s.json: /dog/palette: expected one of the keys rows, pivot"},
    };
    for (const BadSprite& c : shapes) {
        // Built anew here as well, because "dog" is used by more than one case.
        PixelArtSources s = armies();
        const std::string what = errorOf([&] { s.addShapes(json::parse(c.entry), "content/shapes/s.json"); });
        EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
}

} // namespace
} // namespace palisade
