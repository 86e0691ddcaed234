/*
 * Checks that pixel sprites are packed into one atlas image with clear pixels around them, and
 * that the game's own art keeps its naming, size, shape and colour rules. The SpriteAtlas tests
 * run on made-up sprites or a temporary content folder, while the GameArt tests share one atlas
 * built from the real content before the first of them runs. Both groups pass their atlas to
 * expectCleanLayout, which paints an ownership map of the image and tests each sprite's
 * surroundings against it. Pixels are 32-bit values with red in the top byte and alpha in the
 * lowest, and the literals and masks below rely on that order.
 */
#include "platform/graphics/sprite_atlas.h"

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/graphics/particle_emitter_def.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "temp_content_dir.h"

namespace palisade {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A content folder of its own with the art's three folders, removed afterwards.
class ContentFolder : public test::TempContentDir {
public:
    // All three folders are made up front, so one that a test leaves unused is present but empty,
    // as shapes is in the fault cases.
    ContentFolder() {
        for (const char* dir : {"palettes", "shapes", "sprites"}) fs::create_directories(root() / dir);
    }
};

PixelSprite solid(int w, int h, std::uint32_t colour) {
    PixelSprite s;
    s.image.width = w;
    s.image.height = h;
    // The cast comes before the multiplication so that the pixel count is worked out in size_t and
    // not in int.
    s.image.pixels.assign(static_cast<std::size_t>(w) * h, colour);
    return s;
}

// Gives count solid sprites with sides of 1 to 40 pixels, then two long thin ones beyond that
// range. The fixed seed makes a failing layout repeatable within one build.
std::vector<std::pair<std::string, PixelSprite>> randomSprites(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<std::pair<std::string, PixelSprite>> out;
    // The low byte runs from 1 to 255 and then wraps: i = 0 gives 0x11223301, i = 254 gives
    // 0x112233ff and i = 255 is back at 0x11223301. It is never 0, so a sprite pixel can't pass
    // for empty atlas, and up to 255 sprites each get a colour of their own.
    for (int i = 0; i < count; ++i)
        out.emplace_back("s" + std::to_string(i),
                         solid(side(rng), side(rng), 0x11223300u | static_cast<std::uint32_t>(i % 255 + 1)));
    out.emplace_back("strip", solid(300, 3, 0xffffffffu));
    out.emplace_back("pole", solid(2, 180, 0xffffffffu));
    return out;
}

// v & (v - 1) clears the lowest set bit, which leaves 0 only if there was just one: 64 & 63 is 0,
// but 96 & 95 is 64. Zero would pass that test too, hence the v > 0 in front.
bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Every sprite inside the image a pixel from its edges, no two within a pixel of each other,
// each holding its own pixels, and nothing drawn outside the sprites.
void expectCleanLayout(const SpriteAtlas& atlas) {
    const RgbaImage& img = atlas.image();
    EXPECT_TRUE(powerOfTwo(img.width) && powerOfTwo(img.height)) << img.width << " x " << img.height;
    EXPECT_LE(std::max(img.width, img.height), SpriteAtlas::kMaxSide);
    // Holds, for each atlas pixel, the index of the sprite that covers it, or -1 for none. The
    // index is the sprite's position in the iteration of sprites(), so both passes below must walk
    // that container in the same order.
    std::vector<int> owner(img.pixels.size(), -1);
    int index = 0;
    for (const auto& [name, s] : atlas.sprites()) {
        // In an image 64 wide, a sprite 10 wide may start at x = 1 to 53; at 53 it covers columns
        // 53 to 62 and leaves column 63 free. The same margin keeps the grown rectangles below
        // within the owner map.
        EXPECT_GE(s.x, 1) << name;
        EXPECT_GE(s.y, 1) << name;
        EXPECT_LE(s.x + s.w, img.width - 1) << name;
        EXPECT_LE(s.y + s.h, img.height - 1) << name;
        // The sprite grown by its padding must not reach another sprite.
        for (int y = s.y - 1; y <= s.y + s.h; ++y)
            for (int x = s.x - 1; x <= s.x + s.w; ++x) {
                int& o = owner[static_cast<std::size_t>(y) * img.width + x];
                const bool inside = x >= s.x && y >= s.y && x < s.x + s.w && y < s.y + s.h;
                if (inside) {
                    // An ASSERT returns from this helper only, so the calling test carries on
                    // after a failure here.
                    ASSERT_EQ(o, -1) << name << " overlaps another sprite at " << x << "," << y;
                    o = index;
                }
            }
        ++index;
    }
    // The padding needs a second pass because the map has to be complete first: during the first
    // pass a sprite could not yet see neighbours that come later in the iteration.
    index = 0;
    for (const auto& [name, s] : atlas.sprites()) {
        for (int y = s.y - 1; y <= s.y + s.h; ++y)
            for (int x = s.x - 1; x <= s.x + s.w; ++x) {
                // Two sprites may share a padding pixel but may not enter each other's. A sprite
                // covering columns 1 to 4 is checked up to column 5, so its neighbour on the right
                // may start at 6 but not at 5.
                const int o = owner[static_cast<std::size_t>(y) * img.width + x];
                ASSERT_TRUE(o == -1 || o == index)
                    << name << " has no padding from another sprite at " << x << "," << y;
            }
        ++index;
    }
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        if (owner[i] == -1) {
            ASSERT_EQ(img.pixels[i], 0u) << "paint outside every sprite at pixel " << i;
        }
}

TEST(SpriteAtlas, PacksWithPaddingAndNoOverlap) {
    auto sprites = randomSprites(7, 150);
    const SpriteAtlas atlas = SpriteAtlas::pack(sprites);
    // Equal counts show that no sprite was dropped or merged with another under the same name.
    ASSERT_EQ(atlas.sprites().size(), sprites.size());
    expectCleanLayout(atlas);
    for (const auto& [name, sprite] : sprites) {
        const AtlasSprite* s = atlas.find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->w, sprite.image.width);
        EXPECT_EQ(s->h, sprite.image.height);
        // The 150 random sprites all differ in colour, so this catches a name that points at
        // another sprite's rectangle. The strip and the pole share a colour and are told apart by
        // the size checks above.
        EXPECT_EQ(atlas.image().at(s->x, s->y), sprite.image.pixels.front()) << name;
        EXPECT_EQ(atlas.image().at(s->x + s->w - 1, s->y + s->h - 1), sprite.image.pixels.back()) << name;
    }
    EXPECT_EQ(atlas.find("nothing"), nullptr);
}

// Packs the same sprites in two input orders and expects identical pixels and rectangles, so a
// caller may gather sprites in any order without changing the atlas.
TEST(SpriteAtlas, LayoutDependsOnlyOnTheSprites) {
    auto sprites = randomSprites(3, 80);
    const SpriteAtlas first = SpriteAtlas::pack(sprites);
    // The shuffle has its own fixed seed, so the second order is the same on each run of a build.
    std::shuffle(sprites.begin(), sprites.end(), std::mt19937(99));
    const SpriteAtlas second = SpriteAtlas::pack(sprites);
    EXPECT_EQ(first.image().width, second.image().width);
    EXPECT_EQ(first.image().height, second.image().height);
    EXPECT_EQ(first.image().pixels, second.image().pixels);
    for (const auto& [name, s] : first.sprites()) {
        const AtlasSprite* t = second.find(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(std::tie(s.x, s.y, s.w, s.h), std::tie(t->x, t->y, t->w, t->h)) << name;
    }
}

TEST(SpriteAtlas, RefusesWhatCannotFit) {
    // A sprite as wide as the largest image can't fit, because it also needs a clear pixel on
    // either side: kMaxSide + 2 in all.
    EXPECT_THROW(SpriteAtlas::pack({{"wall", solid(SpriteAtlas::kMaxSide, 4, 0xffu)}}), ContentError);
    std::vector<std::pair<std::string, PixelSprite>> many;
    // This case is about the total area: 20 slabs of 1000 x 1000 come to 20,000,000 pixels before
    // any padding, and pack has to refuse the set instead of leaving some out.
    for (int i = 0; i < 20; ++i) many.emplace_back("slab" + std::to_string(i), solid(1000, 1000, 0xffu));
    EXPECT_THROW(SpriteAtlas::pack(std::move(many)), ContentError);
}

TEST(SpriteAtlas, BuildsFromAContentFolder) {
    ContentFolder c;
    c.write("palettes/p.json", R"({"ink": {".": "transparent", "a": "#ff0000", "outline": "#000000"}})");
    c.write("shapes/s.json", R"({"box": {"rows": ["aa", "aa", "aa"], "pivot": [1, 0]}})");
    c.write("sprites/a.json", R"({"box_plain": {"shape": "box", "palette": "ink"},
                                  "box_lined": {"shape": "box", "palette": "ink", "outline": true}})");
    c.write("sprites/b.json", R"({"dot": {"rows": ["a"], "palette": "ink", "pivot": [0.5, 0.5]}})");
    const SpriteAtlas atlas = SpriteAtlas::build(c.root());
    expectCleanLayout(atlas);
    // The shape is 2 x 3 with its pivot at (1, 0). The outline adds one pixel on every side, which
    // gives 4 x 5 and moves the pivot by the same step to (2, 1).
    const AtlasSprite* lined = atlas.find("box_lined");
    ASSERT_NE(lined, nullptr);
    EXPECT_EQ(lined->w, 4);
    EXPECT_EQ(lined->h, 5);
    EXPECT_FLOAT_EQ(lined->pivotX, 2.0f);
    EXPECT_FLOAT_EQ(lined->pivotY, 1.0f);
    EXPECT_EQ(atlas.image().at(lined->x, lined->y), 0u) << "outline leaves the corners clear";
    // One step right of the clear corner lies the black outline, and one row further down is the
    // first red pixel of the shape itself.
    EXPECT_EQ(atlas.image().at(lined->x + 1, lined->y), 0x000000ffu);
    EXPECT_EQ(atlas.image().at(lined->x + 1, lined->y + 1), 0xff0000ffu);
    ASSERT_NE(atlas.find("dot"), nullptr);
    EXPECT_FLOAT_EQ(atlas.find("dot")->pivotY, 0.5f);
}

// Each case puts a different text into b.json beside a valid palette and a valid a.json, so the
// message has to point at b.json and at the place inside it.
TEST(SpriteAtlas, BuildFaultsNameTheFile) {
    struct Case {
        const char* name;
        const char* second;
        const char* message;
    };
    // The column in the broken entry counts from 0: in "ab" the unknown 'b' is at column 1. The
    // duplicate name is reported against b.json, so a.json has to be taken first.
    const Case cases[] = {
        {"name in two files", R"({"dot": {"rows": ["a"], "palette": "ink"}})",
         "content/sprites/b.json: /dot: expected a sprite name unique across content/sprites, found \"dot\" already "
         "defined in content/sprites/a.json"},
        {"not an object", R"(["dot"])", "content/sprites/b.json: /: expected an object of named sprites"},
        {"broken entry", R"({"line": {"rows": ["ab"], "palette": "ink"}})",
         "content/sprites/b.json: /line/rows/0: expected characters of palette \"ink\", found 'b' at column 1"},
        {"bad JSON", R"({"line": )", "content/sprites/b.json: /: expected valid JSON"},
    };
    for (const Case& k : cases) {
        ContentFolder c;
        c.write("palettes/p.json", R"({"ink": {".": "transparent", "a": "#ff0000"}})");
        c.write("sprites/a.json", R"({"dot": {"rows": ["a"], "palette": "ink"}})");
        c.write("sprites/b.json", k.second);
        try {
            SpriteAtlas::build(c.root());
            // Reached only when build returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << k.name << ": built";
        } catch (const ContentError& e) {
            // Looks for the expected text anywhere in the message, so wording before or after it
            // may change without breaking the test.
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << k.name << ": " << e.what();
        }
    }
}

// The game's own art.

const char* const kUnitFrames[] = {"idle_0",    "walk_0",    "walk_1",    "walk_2",    "walk_3",    "attack_0",
                                   "attack_1",  "attack_2",  "attack_3",  "hurt_0",    "death_a_0", "death_a_1",
                                   "death_a_2", "death_a_3", "death_b_0", "death_b_1", "death_b_2", "death_b_3"};

// Exact names looked up by EveryNameTheGameUsesExists. The check goes one way: a name listed here
// must be in the atlas, but an atlas sprite that is not listed raises no failure.
const char* const kNamedSprites[] = {"player_body",
                                     "player_arm_one_hand",
                                     "player_arm_two_hand",
                                     "player_stab_0",
                                     "player_stab_1",
                                     "player_stab_2",
                                     "player_hurt_0",
                                     "player_death_0",
                                     "player_death_1",
                                     "player_death_2",
                                     "player_death_3",
                                     "weapon_musket",
                                     "weapon_long_rifle",
                                     "weapon_gatling",
                                     "weapon_cannon",
                                     "enemy_fence_full",
                                     "enemy_fence_damaged",
                                     "enemy_fence_very_damaged",
                                     "fence_full",
                                     "fence_damaged",
                                     "fence_very_damaged",
                                     "fence_upgraded_1",
                                     "fence_upgraded_2",
                                     "fence_upgraded_3",
                                     "crosshair",
                                     "musket_ball",
                                     "rocket",
                                     "cannon_ball",
                                     "coin_0",
                                     "coin_1",
                                     "coin_2",
                                     "coin_3",
                                     "particle_smoke",
                                     "particle_flash",
                                     "particle_blood",
                                     "particle_splinter",
                                     "particle_fire",
                                     "particle_spark",
                                     "particle_dirt",
                                     "particle_coin",
                                     "bg_sky",
                                     "bg_clouds_0",
                                     "bg_clouds_1",
                                     "bg_clouds_2",
                                     "bg_hills_far",
                                     "bg_hills_near",
                                     "bg_field",
                                     "bg_camp_left",
                                     "bg_camp_right",
                                     "bg_tree",
                                     "bg_rock",
                                     "ui_button",
                                     "ui_button_pressed",
                                     "ui_button_small",
                                     "ui_panel",
                                     "ui_panel_dark",
                                     "ui_bar_back",
                                     "ui_bar_fill_red",
                                     "ui_bar_fill_blue",
                                     "ui_cooldown",
                                     "icon_redcoat",
                                     "icon_armoured",
                                     "icon_cannoneer",
                                     "icon_bomber",
                                     "icon_gatling",
                                     "icon_musket",
                                     "icon_long_rifle",
                                     "icon_gatling_gun",
                                     "icon_cannon",
                                     "icon_lock",
                                     "icon_pause",
                                     "icon_ammo",
                                     "icon_bayonet",
                                     "icon_coin",
                                     "icon_ap",
                                     "icon_flag",
                                     "icon_star",
                                     "sound_on",
                                     "sound_off",
                                     "button"};

// Each of these must turn up as a key in some file of the effects folder; further effects there
// are allowed.
const char* const kEffects[] = {"smoke_puff", "muzzle_flash", "blood_burst",  "wood_splinters", "wood_explosion",
                                "explosion",  "coin_burst",   "ground_burst", "fire_burst",     "dust"};

// A PNG with stored (uncompressed) deflate blocks: enough for a person to look at the atlas.
void writePng(const RgbaImage& img, const std::string& path) {
    auto crc = [](const std::string& data) {
        std::uint32_t c = 0xffffffffu;
        // Reading the bytes as unsigned matters: a signed char of 0x80 or more would be
        // sign-extended and flip the upper bits of c as well.
        for (unsigned char b : data) {
            c ^= b;
            // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the constant
            // is mixed in only for a set bit, without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    // Writes the most significant byte first, as PNG wants its numbers. For a pixel this also
    // gives the channel order of the file: 0xff0000ff becomes ff 00 00 ff, which is red, green,
    // blue, alpha.
    auto be32 = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The length counts the data alone, while the checksum covers type and data. An empty IEND
    // therefore takes 12 bytes: 4 of length, 4 of type and 4 of checksum.
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    for (int y = 0; y < img.height; ++y) {
        // PNG puts a filter byte before each row; 0 means the row's bytes are stored as they are.
        raw += '\0';
        for (int x = 0; x < img.width; ++x) raw += be32(img.at(x, y));
    }
    std::string z = "\x78\x01";
    // The two running sums of the Adler-32 checksum that ends a zlib stream. They run over the raw
    // rows, not over the block headers added below.
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so the rows are cut into pieces of at most 65535 bytes.
    // For example, 70000 bytes become blocks of 65535 and 4465, and only the second, which reaches
    // the end, gets the final-block flag 1.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z += char(at + n == raw.size() ? 1 : 0);
        // Deflate wants the length low byte first, unlike be32, followed by its complement: 4465
        // is 0x1171 and is written as 71 11 8e ee.
        z += {char(n & 0xff), char(n >> 8), char(~n & 0xff), char((~n >> 8) & 0xff)};
        z += raw.substr(at, n);
    }
    // Both sums are below 65521, so each fits its 16-bit half. The shift binds tighter than the |,
    // so no brackets are needed.
    z += be32(b << 16 | a);
    std::ofstream out(path, std::ios::binary);
    // The explicit lengths matter for text with zero bytes in it: without the 5, the IHDR tail
    // would end at its first zero.
    out << std::string("\x89PNG\r\n\x1a\n", 8)
        << chunk("IHDR", be32(static_cast<std::uint32_t>(img.width)) + be32(static_cast<std::uint32_t>(img.height)) +
                             std::string("\x08\x06\x00\x00\x00", 5))
        << chunk("IDAT", z) << chunk("IEND", "");
}

// Holds one atlas of the real content for all its tests, as building it anew for each would repeat
// the same file reading and packing. The pointer is valid only between SetUpTestSuite and
// TearDownTestSuite.
class GameArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto start = std::chrono::steady_clock::now();
        s_atlas = new SpriteAtlas(SpriteAtlas::build(PALISADE_TEST_CONTENT_DIR));
        // The time is taken before the optional PNG is written, so asking for the picture doesn't
        // count against the build's time limit.
        s_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // PALISADE_WRITE_ATLAS=/tmp/atlas.png writes the atlas for a person to look at.
        if (const char* path = std::getenv("PALISADE_WRITE_ATLAS")) writePng(s_atlas->image(), path);
    }
    static void TearDownTestSuite() {
        delete s_atlas;
        s_atlas = nullptr;
    }
    // Hands out a const reference so that no test can alter the atlas the others share.
    static const SpriteAtlas& atlas() { return *s_atlas; }

    static SpriteAtlas* s_atlas;
    static double s_seconds;
};

SpriteAtlas* GameArt::s_atlas = nullptr;
double GameArt::s_seconds = 0.0;

TEST_F(GameArt, BuildsQuicklyIntoOneCleanAtlas) {
    // This is elapsed time, with reading and parsing the content included, so a heavily loaded
    // machine can push it over the limit.
    EXPECT_LT(s_seconds, 0.5) << "building the game's atlas took " << s_seconds << " s";
    expectCleanLayout(atlas());
}

// Looks up 6 prefixes with 18 frames each, 108 names, and then the single sprites. The other
// army's versions of these troops are covered by BothArmiesShareShapesAndDifferInColour, which
// needs both of each pair.
TEST_F(GameArt, EveryNameTheGameUsesExists) {
    for (const char* army :
         {"bluecoat_", "redcoat_", "blue_armoured_", "red_cannoneer_", "blue_gatling_", "red_bomber_"})
        for (const char* frame : kUnitFrames)
            EXPECT_NE(atlas().find(std::string(army) + frame), nullptr) << army << frame;
    for (const char* name : kNamedSprites) EXPECT_NE(atlas().find(name), nullptr) << name;
}

// The blue coats march the other way, so their art is the red coats' mirrored; every troop
// kind of the two armies shares its shapes.
TEST_F(GameArt, BothArmiesShareShapesAndDifferInColour) {
    const std::pair<const char*, const char*> kinds[] = {{"bluecoat_", "redcoat_"},
                                                         {"blue_armoured_", "red_armoured_"},
                                                         {"blue_cannoneer_", "red_cannoneer_"},
                                                         {"blue_gatling_", "red_gatling_"},
                                                         {"blue_bomber_", "red_bomber_"}};
    for (const auto& [bluePrefix, redPrefix] : kinds) {
        for (const char* frame : kUnitFrames) {
            const AtlasSprite* blue = atlas().find(std::string(bluePrefix) + frame);
            const AtlasSprite* red = atlas().find(std::string(redPrefix) + frame);
            ASSERT_TRUE(blue && red) << redPrefix << frame;
            EXPECT_EQ(std::tie(blue->w, blue->h, blue->pivotY), std::tie(red->w, red->h, red->pivotY)) << frame;
            // Mirroring turns a pivot p from the left edge into width - p: with a width of 20, a
            // red pivot of 7 must be a blue one of 13.
            EXPECT_EQ(blue->pivotX, static_cast<float>(red->w) - red->pivotX) << frame;
            int differing = 0;
            for (int y = 0; y < red->h; ++y)
                for (int x = 0; x < red->w; ++x) {
                    const std::uint32_t r = atlas().image().at(red->x + x, red->y + y);
                    // Reads the blue row from its right end, so in a sprite 20 wide red column 0
                    // meets blue column 19.
                    const std::uint32_t b = atlas().image().at(blue->x + (blue->w - 1 - x), blue->y + y);
                    // Only clear against not clear is compared here; a difference in colour or in
                    // partial alpha goes into the count below.
                    ASSERT_EQ(alphaOf(r) == 0, alphaOf(b) == 0)
                        << redPrefix << frame << ": the silhouettes differ at " << x << "," << y;
                    differing += r != b;
                }
            EXPECT_GT(differing, 20) << redPrefix << frame << ": the coats should tell the armies apart";
        }
    }
}

// Each troop kind is told from the foot soldier by its outline alone: its helmet, long gun,
// Gatling gun or keg.
TEST_F(GameArt, EachTroopKindHasItsOwnSilhouette) {
    const AtlasSprite* soldier = atlas().find("redcoat_walk_0");
    ASSERT_NE(soldier, nullptr);
    for (const char* kind :
         {"red_armoured_walk_0", "red_cannoneer_walk_0", "red_gatling_walk_0", "red_bomber_walk_0"}) {
        const AtlasSprite* sprite = atlas().find(kind);
        ASSERT_NE(sprite, nullptr) << kind;
        // Compared with both standing on the same spot: pivots aligned.
        const int dx = static_cast<int>(sprite->pivotX - soldier->pivotX);
        // Counts pixels that are painted in one silhouette and clear in the other. Only the area
        // of the troop kind's own sprite is visited, so soldier pixels beyond it add nothing.
        int differing = 0;
        for (int y = 0; y < sprite->h; ++y)
            for (int x = 0; x < sprite->w; ++x) {
                const bool own = alphaOf(atlas().image().at(sprite->x + x, sprite->y + y)) != 0;
                // Turns a column of this sprite into the soldier's column at the same distance
                // from the pivot: with pivots at 12 and 9, dx is 3 and column 3 meets the
                // soldier's column 0.
                const int sx = x - dx;
                // The range checks come first so that a spot beyond the soldier counts as clear,
                // instead of reading whatever the atlas holds next to him.
                const bool plain = sx >= 0 && sx < soldier->w && y < soldier->h &&
                                   alphaOf(atlas().image().at(soldier->x + sx, soldier->y + y)) != 0;
                differing += own != plain;
            }
        EXPECT_GT(differing, 25) << kind;
    }
}

TEST_F(GameArt, OnePixelScaleAndSizesThatFitTheField) {
    const AtlasSprite* soldier = atlas().find("redcoat_walk_0");
    const AtlasSprite* fence = atlas().find("fence_full");
    ASSERT_TRUE(soldier && fence);
    EXPECT_GE(soldier->h, 22);
    EXPECT_LE(soldier->h, 28);
    // With a soldier 24 pixels high, for instance, the fence needs at least 48.
    EXPECT_GE(fence->h, 2 * soldier->h) << "the fence stands taller than the soldiers";
    for (const char* stage : {"fence_upgraded_1", "fence_upgraded_2", "fence_upgraded_3"})
        EXPECT_EQ(atlas().find(stage)->h, fence->h) << stage;
    for (const char* p : {"particle_smoke", "particle_flash", "particle_blood", "particle_splinter", "particle_fire",
                          "particle_spark", "particle_dirt", "particle_coin"}) {
        const AtlasSprite* s = atlas().find(p);
        EXPECT_TRUE(s->w >= 2 && s->w <= 8 && s->h >= 2 && s->h <= 8) << p << " is " << s->w << " x " << s->h;
    }
}

TEST_F(GameArt, EveryEffectParsesAndDrawsAnExistingSprite) {
    // Gathers effect names over all files, so the list is compared only after the loop and an
    // effect may move to another file without failing the test.
    std::set<std::string> found;
    for (const fs::path& file : jsonFilesOf(fs::path(PALISADE_TEST_CONTENT_DIR) / "effects")) {
        const std::string shown = "content/effects/" + file.filename().string();
        const json doc = readJsonFile(file, shown);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Parsing is part of the test: a ContentError thrown here would leave the test body
            // and fail it. The file name and the JSON pointer tell the parser which entry it is
            // reading.
            const EmitterDef def = parseEmitter(it.value(), shown, pointerJoin("", it.key()));
            EXPECT_NE(atlas().find(def.sprite), nullptr) << it.key() << " draws " << def.sprite;
            found.insert(it.key());
        }
    }
    for (const char* effect : kEffects) EXPECT_TRUE(found.count(effect)) << effect;
}

TEST_F(GameArt, EveryColourComesFromTheMasterPalette) {
    const json master =
        readJsonFile(fs::path(PALISADE_TEST_CONTENT_DIR) / "palettes" / "master.json", "master.json")["master"];
    // Starts with 0, the value of empty atlas pixels. It counts towards the limit of 34 below,
    // which leaves room for 33 other colours.
    std::set<std::uint32_t> allowed{0u};
    for (auto it = master.begin(); it != master.end(); ++it)
        allowed.insert(*parseColourText(it.value().get<std::string>()));
    EXPECT_LE(allowed.size(), 34u) << "a limited palette keeps the art of one piece";
    // Translucent shades of a master colour are allowed (the cooldown veil).
    std::set<std::uint32_t> opaque;
    // Setting the alpha byte to ff on both sides compares red, green and blue alone: a half-clear
    // 0x20304080 matches a master colour 0x203040ff.
    for (std::uint32_t c : allowed) opaque.insert(c | 0xffu);
    const RgbaImage& img = atlas().image();
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        const std::uint32_t c = img.pixels[i];
        if (alphaOf(c) == 0) continue;
        // Stops at the first stray pixel, since one wrong colour would otherwise be reported for
        // each pixel that has it. The index is streamed before std::hex and so stays decimal.
        ASSERT_TRUE(opaque.count(c | 0xffu)) << "pixel " << i << " has colour " << std::hex << c << ", not in master";
    }
}

} // namespace
} // namespace palisade
