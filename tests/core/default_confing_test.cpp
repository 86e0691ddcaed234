/*
 * Checks how a weapon's settings are read from JSON: accepted values land in their fields, and
 * refused ones raise a ContentError that says where the value stands. The fixture loads a tiny
 * content folder only because a parse context needs a library. The tests then hand JSON text
 * straight to the field codec, with no template file involved.
 */
#include "core/default_confing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/core_fixture.h"

namespace palisade {
namespace {

class DefaultConfingTest : public ::testing::Test {
protected:
    DefaultConfingTest() {
        dir.write("scenes/s.json", R"({"name": "s"})");
        dir.writeBuildList({"s.json"});
        lookup = std::make_unique<ContentLibrary>(core_test::coreTestTypes(), dir.root());
    }

    DefaultConfing parse(const std::string& text) {
        // The path is just a label for error messages; no such file is written.
        ParseContext ctx("content/templates/musket.json", *lookup);
        return FieldCodec<DefaultConfing>::parse(nlohmann::json::parse(text), ctx, "/components/0/fields/config");
    }

    core_test::ContentDir dir;
    std::unique_ptr<ContentLibrary> lookup;
};

TEST_F(DefaultConfingTest, ReadsEveryFieldByNameOrNumber) {
    // The numbers sit on the edges of their ranges: damage 100, critical damage 0 and fire rate
    // 0.01 are all still accepted, as is the fire rate of 10 below.
    DefaultConfing c = parse(R"({"typeControl": "Hold", "typeWeapon": 2, "damage": 100, "criticalDamage": 0,
                                 "fireRate": 0.01, "criticalRate": 37})");
    EXPECT_EQ(c.typeControl, TypeControlAttack::Hold);
    EXPECT_EQ(c.typeWeapon, TypeWeapon::TwoHand);
    EXPECT_EQ(c.damage, 100);
    EXPECT_EQ(c.criticalDamage, 0);
    EXPECT_FLOAT_EQ(c.fireRate, 0.01f);
    EXPECT_EQ(c.criticalRate, 37);

    DefaultConfing slow = parse(R"({"typeWeapon": "Melee", "fireRate": 10})");
    EXPECT_EQ(slow.typeWeapon, TypeWeapon::Melee);
    EXPECT_FLOAT_EQ(slow.fireRate, 10.0f);
}

// Each error names the file and the pointer of the offending value, so a designer finds it.
TEST_F(DefaultConfingTest, RefusesValuesOutsideTheirRangesAtTheirPointer) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    // Most numbers lie just past an edge, such as 101 or 0.009, and weapon type 3 is one past
    // TwoHand. A misspelt field is refused too, not ignored. The array is wrong as a whole, so its
    // error points at the config itself and the pointer adds nothing.
    const Case cases[] = {
        {R"({"damage": -1})", "/damage"},
        {R"({"damage": 101})", "/damage"},
        {R"({"damage": 5.5})", "/damage"},
        {R"({"criticalDamage": 101})", "/criticalDamage"},
        {R"({"criticalRate": -3})", "/criticalRate"},
        {R"({"fireRate": 0.009})", "/fireRate"},
        {R"({"fireRate": 10.5})", "/fireRate"},
        {R"({"fireRate": "fast"})", "/fireRate"},
        {R"({"typeControl": "Tap"})", "/typeControl"},
        {R"({"typeWeapon": 3})", "/typeWeapon"},
        {R"({"dammage": 5})", "/dammage"},
        {R"([1, 2])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string where =
            std::string("content/templates/musket.json: /components/0/fields/config") + c.pointer + ": expected";
        try {
            parse(c.json);
            // Reached only if parse() returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // Compares just the start of the message, up to the word "expected", so the wording
            // after it may change freely.
            EXPECT_EQ(std::string(e.what()).substr(0, where.size()), where) << e.what();
        }
    }
}

} // namespace
} // namespace palisade
