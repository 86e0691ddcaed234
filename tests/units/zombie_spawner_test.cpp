// The rising spawner: the soldier raised at once and turned to the player, the spawner gone
// a few seconds later.
#include "units/battle_fixture.h"

#include "units/delayed_rise.h"
#include "units/zombie_controller.h"
#include "units/zombie_spawner.h"

namespace palisade::battle_test {
namespace {

// Raises soldiers from spawners around a player standing at the origin, then checks which way they
// face, where they strike and how long each spawner lasts. Each test builds its spawner through
// the fixture, or by hand when it must be held back, runs frames and then looks the soldier up in
// the world by name or height. Soldiers outlive their spawners, so tests that reuse a name must
// destroy the old soldier or tell them apart.
class SpawnerTest : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        level();
        GameObject& p = plain("PlayerSoldier");
        p.setTag("Player");
        p.setPosition({0.0f, 0.0f, 0.0f});
    }
    ZombieSpawner& spawner(std::string_view unit, Vec3 at) {
        return make<ZombieSpawner>("Spawner", [&](ZombieSpawner& s, GameObject& o) {
            o.setPosition(at);
            s.zombieTemplate = gameContent().templateNamed(unit);
            GameObject& point = plain("Point", &o);
            GameObject& burst = plain("Burst", &o, false);
            s.spawnPoint = &point;
            s.fx_Shred = &burst;
        });
    }
    // Takes the first object of that name with no parent, so a child sharing the name is passed
    // over; null means nothing has risen yet.
    GameObject* risen(std::string_view name) {
        for (GameObject* o : world().objects())
            if (o->name() == name && o->root() == o) return o;
        return nullptr;
    }
};

TEST_F(SpawnerTest, TheRisenSoldierFacesThePlayerBySideAndKeepsTheTemplatesScaleWhenLevel) {
    // EnemyRocket's template is mirrored, which shows the scale kept when level with the player.
    const struct {
        const char* unit;
        float x;
        float scaleX;
    } cases[] = {{"BlueCoat", -3.0f, -1.0f}, {"BlueCoat", 3.0f, 1.0f}, {"EnemyRocket", 0.0f, -1.0f}};
    for (const auto& c : cases) {
        ZombieSpawner& s = spawner(c.unit, {c.x, 0.0f, 0.0f});
        frames(1);
        GameObject* unit = risen(c.unit);
        ASSERT_NE(unit, nullptr) << c.unit << " " << c.x;
        EXPECT_EQ(unit->local().scale.x, c.scaleX) << c.x;
        EXPECT_TRUE(s.gameObject().findChild("Burst")->activeSelf());
        // Two cases in a row raise a BlueCoat, and a leftover one could be found by name in the
        // next pass.
        world().destroy(*unit);
        frames(1);
    }
}

TEST_F(SpawnerTest, ARisenBlueCoatStrikesTowardThePlayerFromEitherSide) {
    for (const float x : {-4.0f, 4.0f}) {
        spawner("BlueCoat", {x, 0.0f, 0.0f});
        frames(1);
        GameObject* unit = risen("BlueCoat");
        ASSERT_NE(unit, nullptr);
        ZombieController& foot = *unit->getComponent<ZombieController>();
        const float strikeX = foot.damage_Collider->position().x;
        // With the player at x 0, a smaller distance from zero means nearer to the player: for a
        // soldier at -4, a point at -3.5 passes and one at -4.5 fails.
        EXPECT_LT(std::fabs(strikeX), std::fabs(x)) << "the damage point is on the player's side at x " << x;
        world().destroy(*unit);
        frames(1);
    }
}

TEST_F(SpawnerTest, TheSpawnerGoesTwoAndAHalfToFourSecondsLaterAndTheSoldierStays) {
    float earliest = 10.0f, latest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // Heights of 10, 20 and so on up to 80 give each soldier its own y, which the search below
        // matches exactly because earlier soldiers are still standing.
        ZombieSpawner& s = spawner("BlueCoat", {5.0f, 10.0f * static_cast<float>(i + 1), 0.0f});
        frames(1);
        GameObject* unit = nullptr;
        for (GameObject* o : world().objects())
            if (o->name() == "BlueCoat" && o->position().y == s.gameObject().position().y) unit = o;
        ASSERT_NE(unit, nullptr);
        int f = 0;
        // The five second cap ends the loop if the spawner never goes, and the upper bound below
        // then fails.
        while (s.gameObject().activeSelf() && f < framesFor(5.0)) {
            frames(1);
            ++f;
        }
        const float gone = static_cast<float>(f) * static_cast<float>(GameTime::kFixedStep);
        EXPECT_GE(gone, 2.5f - 0.02f);
        EXPECT_LE(gone, 4.0f + 0.02f);
        earliest = std::min(earliest, gone);
        latest = std::max(latest, gone);
        EXPECT_TRUE(unit->activeSelf());
    }
    // Eight equal delays would fail here, so the delay has to vary between spawners.
    EXPECT_LT(earliest, latest);
}

// A spawner held underground raises nothing until its delay of game time has passed, and a
// stopped game holds it there.
TEST_F(SpawnerTest, AHeldSpawnerRaisesItsSoldierOnlyAfterItsDelayOfGameTime) {
    make<DelayedRise>("LateRiser", [&](DelayedRise& d, GameObject& o) {
        o.setPosition({3.0f, 0.0f, 0.0f});
        GameObject& held = plain("Held", &o, false);
        ZombieSpawner& s = held.addComponent<ZombieSpawner>();
        s.zombieTemplate = gameContent().templateNamed("BlueCoat");
        s.spawnPoint = &plain("Point", &held);
        s.fx_Shred = &plain("Burst", &held, false);
        d.delay = 5.0f;
        d.spawner = &held;
    });
    seconds(2.0);
    // Ten seconds pass with game time stopped. Only 2.0 + 2.9 = 4.9 seconds count before the null
    // check, and 0.2 more makes 5.1, just past the delay of 5. A delay that ran on through the
    // stop would have raised the soldier too early.
    time().setTimeScale(0.0f);
    seconds(10.0);
    time().setTimeScale(1.0f);
    seconds(2.9);
    EXPECT_EQ(risen("BlueCoat"), nullptr) << "risen before its delay";
    seconds(0.2);
    GameObject* unit = risen("BlueCoat");
    ASSERT_NE(unit, nullptr);
    EXPECT_FLOAT_EQ(unit->position().x, 3.0f);
}

} // namespace
} // namespace palisade::battle_test
