#include "core/game_enums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/content/parse_context.h"

namespace palisade {
namespace {

// Content may name a member or give its number; both must land on the member with that number.
template <class E> void expectMembers(const std::vector<std::string>& names) {
    core_test::ContentDir dir;
    dir.write("scenes/s.json", R"({"name": "s"})");
    dir.writeBuildList({"s.json"});
    ContentLibrary lookup(core_test::coreTestTypes(), dir.root());
    ParseContext ctx("test.json", lookup);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(static_cast<int>(FieldCodec<E>::parse(nlohmann::json(names[i]), ctx, "/f")), static_cast<int>(i));
        EXPECT_EQ(static_cast<int>(FieldCodec<E>::parse(nlohmann::json(i), ctx, "/f")), static_cast<int>(i));
    }
    EXPECT_THROW(FieldCodec<E>::parse(nlohmann::json(names.size()), ctx, "/f"), ContentError);
}

// The numbers are written into animation integers and compared by the units, so they bind.
TEST(GameEnums, MembersHaveTheirFixedNumbersAndNames) {
    expectMembers<ZombieGoal>({"PLAYER", "FENCE"});
    expectMembers<TeamGoal>({"ENEMIES", "ENEMYFENCE", "ENDLESS"});
    expectMembers<TypeControlAttack>({"Click", "Hold"});
    expectMembers<TypeWeapon>({"Melee", "OneHand", "TwoHand"});
    expectMembers<NameWeapon>({"MELEE", "PISTOL", "MP5", "M3", "AK", "AWP", "FIRE", "ROCKET"});
}

} // namespace
} // namespace palisade
