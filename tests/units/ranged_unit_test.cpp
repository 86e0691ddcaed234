// Cannoneers, Gatling crews and armoured men of both armies: when they halt, what they
// fire, and that they march on afterwards.
#include "units/battle_fixture.h"

#include <vector>

#include "platform/objects/world.h"
#include "units/armoured_unit.h"
#include "units/foot_soldier.h"
#include "units/ranged_unit.h"

namespace palisade::battle_test {
namespace {

// No fence stands in the menu scene the fixture boots into, so these soldiers stand still
// and touch nothing: only their own timers move them.
class RangedTest : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        level();
    }
    FootSoldier& soldier(std::string_view kind, Vec3 at) {
        GameObject& o = copyOf(kind, at);
        FootSoldier* foot = o.getComponent<FootSoldier>();
        EXPECT_NE(foot, nullptr) << kind;
        return *foot;
    }
    int shotsOf(std::string_view name) {
        int n = 0;
        for (GameObject* o : world().objects()) n += o->name() == name && !o->isPendingDestroy() ? 1 : 0;
        return n;
    }
    int gunSounds() { return plays("musket_shot"); }
};

// Limits in seconds for one kind of soldier: the time to the first halt, then the time from one
// halt to the next. Equal limits, as in the armoured men's 3.0 and 3.0, mean a fixed time.
struct Timing {
    const char* kind;
    float firstMin, firstMax, periodMin, periodMax;
};

// The moments a soldier came to a halt after walking for at least `settled` seconds.
std::vector<double> haltsOf(const std::vector<std::vector<float>>& speeds, std::size_t unit, double settled) {
    std::vector<double> halts;
    // Frames walked since the last standing frame. Only a long enough run counts, so a Gatling
    // crew that stops and steps between the shots of a burst gives one halt for the burst, not
    // several.
    int walking = 0;
    for (std::size_t f = 0; f < speeds.size(); ++f) {
        if (speeds[f][unit] != 0.0f) {
            ++walking;
            continue;
        }
        // Sample f is taken after frame f + 1 has run, hence the added one: at 60 steps a second,
        // a halt seen in sample 239 is dated 240 steps, or 4.0 s.
        if (walking >= framesFor(settled)) halts.push_back(static_cast<double>(f + 1) * GameTime::kFixedStep);
        walking = 0;
    }
    return halts;
}

TEST_F(RangedTest, EachSoldierDrawsItsFirstTickAndPeriodOnceWithinItsKindsRanges) {
    const Timing kinds[] = {{"BlueCannoneer", 4.0f, 10.0f, 15.0f, 30.0f}, {"RedCannoneer", 4.0f, 10.0f, 15.0f, 30.0f},
                            {"BlueGatling", 2.0f, 10.0f, 15.0f, 20.0f},   {"RedGatling", 2.0f, 10.0f, 15.0f, 20.0f},
                            {"BlueArmoured", 3.0f, 3.0f, 4.0f, 5.0f},     {"RedArmoured", 3.0f, 3.0f, 4.0f, 5.0f}};
    constexpr std::size_t kUnits = 5;
    std::vector<FootSoldier*> units;
    for (const Timing& k : kinds)
        for (std::size_t i = 0; i < kUnits; ++i)
            units.push_back(&soldier(k.kind, {0.0f, 50.0f + static_cast<float>(units.size()) * 3.0f, 0.0f}));
    // One row for each frame, and in it one speed for each soldier in the order of units: soldier
    // i of kind k is column k * 5 + i, so the fourth blue Gatling is column 13.
    std::vector<std::vector<float>> speeds;
    // Three halts must fit for the slowest kind: a cannoneer's first by 10 s and two periods of up
    // to 30 s make 70 s, with 2 s to spare.
    for (int f = 0; f < framesFor(72.0); ++f) {
        frames(1);
        std::vector<float>& now = speeds.emplace_back();
        for (FootSoldier* u : units) now.push_back(u->move_Speed);
    }
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const Timing& t = kinds[k];
        std::vector<double> periods;
        for (std::size_t i = 0; i < kUnits; ++i) {
            const std::vector<double> halts = haltsOf(speeds, k * kUnits + i, 1.5);
            ASSERT_GE(halts.size(), 3u) << t.kind;
            EXPECT_GE(halts[0], t.firstMin) << t.kind;
            EXPECT_LE(halts[0], t.firstMax + 2 * GameTime::kFixedStep) << t.kind;
            const double period = halts[1] - halts[0];
            EXPECT_GE(period, t.periodMin - GameTime::kFixedStep) << t.kind;
            EXPECT_LE(period, t.periodMax + GameTime::kFixedStep) << t.kind;
            // Each halt is dated to a whole step, so two equal periods can come out one step
            // apart; one and a half steps lets that pass and little more.
            EXPECT_NEAR(halts[2] - halts[1], period, 1.5 * GameTime::kFixedStep) << t.kind << ": drawn once";
            periods.push_back(period);
        }
        if (t.periodMin < t.periodMax) {
            EXPECT_NE(periods.front(), periods.back()) << t.kind << ": drawn per soldier";
        }
    }
}

TEST_F(RangedTest, ABurstFiresTwentyShotsATenthApartAndLeavesTheCrewWalkingAtOne) {
    for (const char* kind : {"BlueGatling", "RedGatling"}) {
        const int soundsBefore = gunSounds();
        FootSoldier& crew = soldier(kind, {0.0f, 30.0f, 0.0f});
        frames(1);
        // A speed other than 0 and 1, so that the checks below can tell a crew set walking at one
        // from a crew given back the speed it had.
        crew.move_Speed = 2.0f;
        RangedUnit* gun = crew.gameObject().getComponent<RangedUnit>();
        ASSERT_NE(gun, nullptr);
        // The crew's own timer could start a second burst from 2 s on, inside the 3.2 s watched
        // here. With it cancelled, the sounds come from the call below alone.
        gun->cancelInvoke("shootBullet");
        gun->shootBullet();
        std::vector<int> shotFrames;
        int lastSounds = gunSounds();
        // The first shot is due at 0.4 s and the twentieth 19 tenths later, at 2.3 s; the rest of
        // the time would show a twenty-first shot and lets the crew walk on.
        for (int f = 1; f <= framesFor(3.2); ++f) {
            frames(1);
            // Two sounds in one frame would add a single entry, so twenty entries beside twenty
            // sounds prove that each shot had a frame to itself.
            if (gunSounds() != lastSounds) shotFrames.push_back(f);
            lastSounds = gunSounds();
            if (f < framesFor(2.7)) {
                EXPECT_TRUE(crew.move_Speed == 0.0f || crew.move_Speed == 1.0f) << f;
            }
        }
        EXPECT_EQ(gunSounds() - soundsBefore, 20) << kind;
        ASSERT_EQ(shotFrames.size(), 20u) << kind;
        EXPECT_NEAR(shotFrames.front(), framesFor(0.4), 1) << kind;
        for (std::size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 6, 1) << kind;
        EXPECT_EQ(crew.move_Speed, 1.0f) << kind;
    }
}

TEST_F(RangedTest, ShotsFlyStraightAtTheOtherSideUnrotatedAtTenTimesTheirSpeed) {
    const std::pair<const char*, float> kinds[] = {
        {"BlueCannoneer", -1.0f}, {"RedCannoneer", 1.0f}, {"BlueGatling", -1.0f}, {"RedGatling", 1.0f}};
    for (const auto& [kind, way] : kinds) {
        FootSoldier& unit = soldier(kind, {0.0f, 40.0f, 0.0f});
        frames(1);
        RangedUnit& gun = *unit.gameObject().getComponent<RangedUnit>();
        // Set by hand so the expected way is known: 7 times ten is 70 units a second, or 7 units
        // in the 6 frames measured, to the left for blue and to the right for red.
        gun.bulletSpeed = 7.0f;
        gun.cancelInvoke("shootBullet");
        gun.shootBullet();
        GameObject* shot = nullptr;
        for (int f = 0; f < framesFor(0.6) && !shot; ++f) {
            frames(1);
            // The shot is known mostly by what it is not: a body above y 39 that is no soldier and
            // hangs under no other object. Nothing here tells one unit's shot from another's, so
            // the wait at the end of each round must outlast them.
            for (GameObject* o : world().objects())
                if (o->getComponent<Rigidbody2D>() && o->position().y > 39.0f &&
                    o->getComponent<FootSoldier>() == nullptr && !o->isPendingDestroy() && o->root() == o)
                    shot = o;
        }
        ASSERT_NE(shot, nullptr) << kind;
        const Vec3 from = shot->position();
        frames(6);
        EXPECT_NEAR(shot->position().x - from.x, way * 70.0f * 0.1f, 1e-3f) << kind;
        EXPECT_NEAR(shot->position().y, from.y, 1e-5f) << kind;
        EXPECT_EQ(shot->rotation(), 0.0f) << kind;
        seconds(5.0); // the burst over and its shots spent
    }
}

TEST_F(RangedTest, ADeadCannoneersTickStillFiresUntilHeIsTakenAway) {
    // Killed 1 s before the tick: the shot leaves 0.4 s later, before the body goes at 2 s.
    // Killed 3 s before: he is gone and the tick does nothing.
    for (const double killedBefore : {1.0, 3.0}) {
        FootSoldier& sniper = soldier("BlueCannoneer", {0.0f, 20.0f, 0.0f});
        frames(1);
        RangedUnit& gun = *sniper.gameObject().getComponent<RangedUnit>();
        gun.cancelInvoke("shootBullet");
        sniper.DealDamage(100);
        seconds(killedBefore);
        const int before = gunSounds();
        gun.shootBullet();
        seconds(0.5);
        EXPECT_EQ(gunSounds() - before, killedBefore < 2.0 ? 1 : 0) << killedBefore;
        seconds(3.0);
    }
}

TEST_F(RangedTest, ACannoneerKeepsHisTimerInDeathAnArmouredManDropsHis) {
    FootSoldier& sniper = soldier("RedCannoneer", {0.0f, 20.0f, 0.0f});
    FootSoldier& blue = soldier("BlueArmoured", {0.0f, 24.0f, 0.0f});
    FootSoldier& red = soldier("RedArmoured", {0.0f, 28.0f, 0.0f});
    frames(1);
    for (FootSoldier* u : {&sniper, &blue, &red}) u->zombieHealth = 0;
    frames(1);
    EXPECT_TRUE(sniper.gameObject().getComponent<RangedUnit>()->isInvoking("shootBullet"));
    for (FootSoldier* u : {&blue, &red}) {
        // He is still switched on here, so his timer is gone because he died and not because his
        // object was switched off.
        EXPECT_TRUE(u->gameObject().activeSelf());
        EXPECT_FALSE(u->gameObject().getComponent<ArmouredUnit>()->isInvoking("shootBullet"));
    }
    // Switched off for good 2 s after the blow, when no tick could do anything any more.
    seconds(2.1);
    EXPECT_FALSE(sniper.gameObject().activeSelf());
    EXPECT_FALSE(sniper.gameObject().getComponent<RangedUnit>()->isInvoking("shootBullet"));
}

TEST_F(RangedTest, AnArmouredMansHaltLastsAboutTwoFramesAndHeWalksOnAtOne) {
    for (const char* kind : {"BlueArmoured", "RedArmoured"}) {
        FootSoldier& man = soldier(kind, {0.0f, 20.0f, 0.0f});
        frames(1);
        man.move_Speed = 2.5f;
        int halted = 0;
        // The first halt comes at 3.0 s and the next at least 4 s later, so 3.2 s holds exactly
        // one.
        for (int f = 0; f < framesFor(3.2); ++f) {
            frames(1);
            halted += man.move_Speed == 0.0f ? 1 : 0;
        }
        EXPECT_GE(halted, 1) << kind;
        EXPECT_LE(halted, 3) << kind;
        EXPECT_EQ(man.move_Speed, 1.0f) << kind;
    }
}

} // namespace
} // namespace palisade::battle_test
