// The enemy's spawn director: what each kind costs, which kinds a level enables, the
// timers' rhythm, and the unused bullet pool it offers.
#include "units/battle_fixture.h"

#include <map>

#include "pools/enemy_smartpool.h"
#include "units/bullet_controller.h"
#include "units/foot_soldier.h"

namespace palisade::battle_test {
namespace {

using Spawn = void (EnemySmartpool::*)();

// Sets up a battle with a director whose enemies all come from one template, so that units can be
// counted by a single name. The AP the director spends belongs to the controller behind g.
class DirectorTest : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        g = &level();
    }
    // A director at x = 6 whose timers never come due unless a test enables a kind.
    template <class F> EnemySmartpool& director(F&& setup) {
        // The defaults are filled in before the test's own setup runs, so a test can replace any
        // of them.
        return make<EnemySmartpool>("Director", [&](EnemySmartpool& d, GameObject& o) {
            o.setPosition({6.0f, 2.5f, 0.0f});
            const ObjectTemplate* unit = gameContent().templateNamed("BlueCoat");
            d.BlueCoat = d.Amroured = d.cannoneer = d.suicider = d.Gatling = unit;
            setup(d);
        });
    }
    EnemySmartpool& director() {
        return director([](EnemySmartpool&) {});
    }
    // Leaves out units already marked for destruction, which may still be in the world's list
    // until they are removed.
    std::vector<GameObject*> units() {
        std::vector<GameObject*> out;
        for (GameObject* o : world().objects())
            if (o->name() == "BlueCoat" && !o->isPendingDestroy()) out.push_back(o);
        return out;
    }
    // Belongs to the loaded scene and must be fetched again after a scene load.
    GameplayController* g = nullptr;
};

TEST_F(DirectorTest, EachKindCostsItsPriceAndIsRefusedOneBelowIt) {
    EnemySmartpool& d = director();
    // Member function pointers let one loop try every kind against its price.
    const std::pair<Spawn, int> kinds[] = {{&EnemySmartpool::spawnBlueCoat, 2},
                                           {&EnemySmartpool::spawnArmoured, 15},
                                           {&EnemySmartpool::spawnCannoneer, 12},
                                           {&EnemySmartpool::spawnSuicide, 12},
                                           {&EnemySmartpool::spawnGatling, 25}};
    std::size_t placed = 0;
    for (auto [spawn, cost] : kinds) {
        // One AP short, the call must neither place a unit nor take anything. With the exact price
        // it places one and leaves 0.
        g->EnemyApScore = cost - 1;
        (d.*spawn)();
        EXPECT_EQ(g->EnemyApScore, cost - 1) << cost;
        EXPECT_EQ(units().size(), placed);
        g->EnemyApScore = cost;
        (d.*spawn)();
        EXPECT_EQ(g->EnemyApScore, 0) << cost;
        EXPECT_EQ(units().size(), ++placed);
    }
    for (GameObject* unit : units()) {
        // The unit takes the director's x of 6 but stands at height 0, not at the director's 2.5.
        EXPECT_TRUE(unit->position() == (Vec3{6.0f, 0.0f, 0.0f}));
        EXPECT_EQ(unit->rotation(), 0.0f);
    }
    EXPECT_EQ(d.spawned(), 5);
}

// A level in waves marches for waveLength seconds, then loses every tick for lullLength, and
// again; the units it places walk at marchPace times their own speed.
TEST_F(DirectorTest, WavesLoseTheTicksOfTheirLullsAndThePaceScalesTheMarch) {
    // Far more than the eight blue coats cost at 2 each, so a missing unit is due to the lull and
    // not to the AP.
    g->EnemyApScore = 1000;
    EnemySmartpool& d = director([](EnemySmartpool& d) {
        d.AreBlueCoatsInThisLevel = true;
        d.howQuicklyBlueCoatsSpawnMin = d.howQuicklyBlueCoatsSpawnMax = 1.0f;
        d.BlueCoatStartSpawnTime = 0.5f;
        d.waveLength = 4.0f;
        d.lullLength = 6.0f;
        d.marchPace = 1.5f;
    });
    // Ticks at 0.5, 1.5, ... : four in the first wave (0 to 4 s), none in the lull (4 to 10 s),
    // four again in the next wave (10 to 14 s).
    struct Mark {
        double at;
        std::size_t placed;
    };
    for (const Mark m : {Mark{4.2, 4u}, Mark{9.9, 4u}, Mark{14.2, 8u}}) {
        // The marks are times since the start, so only the remaining difference is run: 4.2 s,
        // then 5.7 s, then 4.3 s.
        seconds(m.at - time().now());
        EXPECT_EQ(units().size(), m.placed) << "at " << m.at << " s";
    }
    EXPECT_EQ(d.spawned(), 8);
    for (GameObject* unit : units()) // a blue coat's own pace is 1 unit a second
        EXPECT_FLOAT_EQ(unit->getComponent<FootSoldier>()->move_Speed, 1.5f);
}

TEST_F(DirectorTest, OnlyEnabledKindsSpawnAtTheirFixedInterval) {
    g->EnemyApScore = 1000;
    director([](EnemySmartpool& d) {
        d.AreBlueCoatsInThisLevel = true;
        d.howQuicklyBlueCoatsSpawnMin = d.howQuicklyBlueCoatsSpawnMax = 3.0f;
        d.BlueCoatStartSpawnTime = 1.0f;
        // The short interval is set although the kind is off; if the flag were ignored, Gatling
        // units would soon spoil the counts.
        d.AreGatlingInThisLevel = false;
        d.howQuicklyGatlingSpawnMin = d.howQuicklyGatlingSpawnMax = 0.5f;
    });
    // Spawns are due at 1 s, 4 s, 7 s and so on. The checks fall just before and after the first
    // two, at 0.95, 1.05, 3.95 and 4.05 s.
    seconds(0.95);
    EXPECT_EQ(units().size(), 0u);
    seconds(0.1);
    EXPECT_EQ(units().size(), 1u);
    seconds(2.9);
    EXPECT_EQ(units().size(), 1u);
    seconds(0.1);
    EXPECT_EQ(units().size(), 2u);
    seconds(30.0);
    // At 34.05 s the spawns at 1, 4, ... 34 have come, which makes 12, and they have cost 24 AP.
    EXPECT_EQ(units().size(), 12u);
    EXPECT_EQ(g->EnemyApScore, 1000 - 12 * 2);
}

TEST_F(DirectorTest, ARangeOfIntervalsGivesOnePeriodPerBattle) {
    std::set<long long> periods;
    for (int battle = 0; battle < 6; ++battle) {
        // Each battle needs a fresh scene and a new director, because the period is drawn once and
        // then kept. The controller is new as well, so g is fetched again.
        game.engine().loadSceneNow(0);
        g = &level();
        g->EnemyApScore = 1000;
        director([](EnemySmartpool& d) {
            d.AreBlueCoatsInThisLevel = true;
            d.howQuicklyBlueCoatsSpawnMin = 2.0f;
            d.howQuicklyBlueCoatsSpawnMax = 4.0f;
        });
        std::vector<double> at;
        // Runs frame by frame to note when the number of units grows. A time is therefore only
        // exact to a frame, about 0.017 s, which the tolerance of 0.02 covers.
        for (int f = 0; f < framesFor(20.0); ++f) {
            const std::size_t before = units().size();
            frames(1);
            if (units().size() > before) at.push_back(time().now());
        }
        ASSERT_GE(at.size(), 5u);
        const double period = at[1] - at[0];
        EXPECT_GE(period, 2.0 - 0.02);
        EXPECT_LE(period, 4.0 + 0.02);
        for (std::size_t i = 2; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], period, 0.02);
        // Kept in whole hundredths of a second, so that tiny differences between floating-point
        // times do not count as different periods.
        periods.insert(std::llround(period * 100));
    }
    EXPECT_GT(periods.size(), 1u);
}

TEST_F(DirectorTest, TwoKindsDueTogetherWithApForOneSpawnOne) {
    // Enough for either kind but not both: 15 for the armoured leaves 5, 12 for the cannoneer
    // leaves 8. Which timer runs first is left open, so both remainders are accepted.
    g->EnemyApScore = 20;
    director([](EnemySmartpool& d) {
        d.AreArmouredInThisLevel = d.AreCannoneerInThisLevel = true;
        // With 100 s between ticks, each kind is due only once during the test.
        d.howQuicklyArmouredSpawnMin = d.howQuicklyArmouredSpawnMax = 100.0f;
        d.howQuicklyCannoneerSpawnMin = d.howQuicklyCannoneerSpawnMax = 100.0f;
        d.ArmouredStartSpawnTime = d.CannoneerStartSpawnTime = 1.0f;
    });
    seconds(1.1);
    EXPECT_EQ(units().size(), 1u);
    EXPECT_TRUE(g->EnemyApScore == 5 || g->EnemyApScore == 8) << g->EnemyApScore;
}

TEST_F(DirectorTest, NothingSpawnsWhileTimeIsFrozenOrOnceTheDirectorIsOff) {
    g->EnemyApScore = 1000;
    EnemySmartpool& d = director([](EnemySmartpool& s) {
        s.AreBlueCoatsInThisLevel = true;
        s.howQuicklyBlueCoatsSpawnMin = s.howQuicklyBlueCoatsSpawnMax = 1.0f;
        s.BlueCoatStartSpawnTime = 1.0f;
    });
    EXPECT_EQ(EnemySmartpool::instance.get(), &d);
    time().setTimeScale(0.0f);
    // Frames pass but game time does not, so the first spawn is still a full second away when time
    // resumes.
    seconds(5.0);
    EXPECT_EQ(units().size(), 0u);
    time().setTimeScale(1.0f);
    seconds(1.05);
    EXPECT_EQ(units().size(), 1u);
    // Switching the director off clears the shared instance and also stops its timers, so the
    // count stays at 1 for the next five seconds.
    d.gameObject().setActive(false);
    EXPECT_EQ(EnemySmartpool::instance.get(), nullptr);
    seconds(5.0);
    EXPECT_EQ(units().size(), 1u);
    d.gameObject().setActive(true);
    EXPECT_EQ(EnemySmartpool::instance.get(), nullptr); // registration happens at creation only
}

TEST_F(DirectorTest, ItsUnusedPlacementCostsNothingAndCountsTheUnit) {
    EnemySmartpool& d = director();
    // Looks the operation up by name in the type's own table, which gives null for an unknown
    // name, hence the check before the call.
    const OperationInfo* place = d.type()->operation("StartSpawningZombies");
    ASSERT_NE(place, nullptr);
    // With an empty zombies list the call must return without placing anything.
    place->call(d, OpArg{});
    EXPECT_EQ(units().size(), 0u);
    d.zombies = {gameContent().templateNamed("BlueCoat")};
    place->call(d, OpArg{});
    EXPECT_EQ(units().size(), 1u);
    EXPECT_EQ(g->EnemyCount, 1);
    EXPECT_EQ(g->EnemyApScore, 0);
}

TEST_F(DirectorTest, ItsBulletPoolTakesTheFirstFreeEntryOfTheRightListAndNeverGrows) {
    EnemySmartpool& d = director();
    // Two bullets, two fall effects and one rocket: small enough that each pool can be used up by
    // hand.
    d.CreateBulletAndBulletFall(*gameContent().templateNamed("PlayerBullet"),
                                *gameContent().templateNamed("BulletFall"), 2);
    d.CreateRocket(*gameContent().templateNamed("PlayerRocket"), 1);
    ASSERT_EQ(d.bullet_Pool.size(), 2u);
    ASSERT_EQ(d.bullet_Fall_Fx.size(), 2u);
    ASSERT_EQ(d.rocket_Bullet_Pool.size(), 1u);
    for (const ObjectRef& entry : d.bullet_Pool) EXPECT_FALSE(entry->activeSelf());

    d.SpawnBullet({1.0f, 2.0f, 0.0f}, {}, 45.0f, NameWeapon::PISTOL);
    EXPECT_TRUE(d.bullet_Pool[0]->activeSelf());
    EXPECT_EQ(d.bullet_Pool[0]->getComponent<BulletController>()->damage, 8);
    EXPECT_TRUE(d.bullet_Pool[0]->position() == (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(d.bullet_Pool[0]->rotation(), 45.0f);
    // A marker value: FIRE sets no damage of its own, so the entry must still hold 33 after the
    // shot.
    d.bullet_Pool[1]->getComponent<BulletController>()->damage = 33;
    d.SpawnBullet({}, {}, 0.0f, NameWeapon::FIRE);
    EXPECT_EQ(d.bullet_Pool[1]->getComponent<BulletController>()->damage, 33);
    d.SpawnBullet({}, {}, 0.0f, NameWeapon::AK); // both bullets in flight: dropped
    // A bullet that finds no free entry is dropped and does not borrow one from the rocket list.
    EXPECT_FALSE(d.rocket_Bullet_Pool[0]->activeSelf());
    // Switching an entry off returns it to the pool. The next shot takes it again and must replace
    // the 8 left by the pistol with the AK's 5.
    d.bullet_Pool[0]->setActive(false);
    d.SpawnBullet({}, {}, 0.0f, NameWeapon::AK);
    EXPECT_EQ(d.bullet_Pool[0]->getComponent<BulletController>()->damage, 5);

    d.SpawnBullet({}, {}, 0.0f, NameWeapon::ROCKET);
    EXPECT_TRUE(d.rocket_Bullet_Pool[0]->activeSelf());
    EXPECT_EQ(d.rocket_Bullet_Pool[0]->getComponent<BulletController>()->damage, 15);

    EXPECT_NE(d.SpawnBulletFallFX({}, 0.0f), nullptr);
    EXPECT_NE(d.SpawnBulletFallFX({}, 0.0f), nullptr);
    // No frame has run, so both effects are still active and the third request gets null instead
    // of a new object.
    EXPECT_EQ(d.SpawnBulletFallFX({}, 0.0f), nullptr);
}

} // namespace
} // namespace palisade::battle_test
