// Soldiers' shots: they hurt what they hit of the other side, never fly through a man
// however fast, and are released once spent.
#include "units/battle_fixture.h"

#include <iterator>

#include "pools/shot_damage.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/ranged_unit.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade::battle_test {
namespace {

// Soldiers, fences and shots are set out by hand in a level with bare pool objects. Damage is then
// read as the health lost after the frames have run.
class SoldierShotTest : public Battle {
protected:
    void SetUp() override {
        // The base set-up has to come first: it boots the game in whose world level() creates its
        // objects.
        Battle::SetUp();
        level();
    }
    // Gives back a handle and not a reference, because the shot may be gone after the next frames.
    // The tests ask world().get() for it and take null to mean that it was released.
    ObjectHandle fire(std::string_view shot, Vec3 at, float vx) {
        GameObject& s = copyOf(shot, at);
        s.getComponent<Collider>()->setVelocity({vx, 0.0f});
        return s.handle();
    }
    // What a shot of the shipped content takes off what it hits.
    int damageOf(const ObjectHandle& shot) { return world().get(shot)->getComponent<ShotDamage>()->damage; }
    // T is the controller of the side the man belongs to. With no speed he stays where the test
    // put him, and 1000 health is enough to outlive the shots, so the loss can be read off
    // exactly.
    template <class T> T& standing(std::string_view kind, Vec3 at) {
        T& unit = *copyOf(kind, at).getComponent<T>();
        unit.move_Speed = 0.0f;
        unit.zombieHealth = 1000;
        return unit;
    }
    template <class T> T& fence(std::string_view tag, std::string_view layer, Vec3 at) {
        GameObject& f = volume("Fence", std::string(tag), std::string(layer), at, {0.7f, 3.5f});
        // volume() returns the object switched on. It goes off again so that the health component
        // is added to an inactive object and comes up together with it.
        f.setActive(false);
        T& health = f.addComponent<T>();
        f.setActive(true);
        return health;
    }
    // The fastest shot any soldier of the shipped content fires: its side's direction, 10 long,
    // times its bulletSpeed.
    float fastestShot() {
        float fastest = 0.0f;
        for (const char* kind : {"BlueCannoneer", "RedCannoneer", "BlueGatling", "RedGatling"}) {
            // The copies are made 50 units below the line of fire, only to read their speed, and
            // are removed at once so that they don't take part in the test.
            GameObject& unit = copyOf(kind, {0.0f, -50.0f, 0.0f});
            fastest = std::max(fastest, 10.0f * unit.getComponent<RangedUnit>()->bulletSpeed);
            world().destroy(unit);
        }
        frames(1);
        return fastest;
    }
};

TEST_F(SoldierShotTest, EachSidesShotsHurtTheOtherSidesMenAndFenceAndPassTheirOwn) {
    TeamController& red = standing<TeamController>("RedCoat", {0.0f, 0.0f, 0.0f});
    ZombieController& blue = standing<ZombieController>("BlueCoat", {0.0f, 20.0f, 0.0f});
    FenceHealth& ours = fence<FenceHealth>("Fence", "RedFence", {-4.0f, 40.0f, 0.0f});
    EnemyFenceHealth& theirs = fence<EnemyFenceHealth>("EnemyFence", "BlueFence", {4.0f, 60.0f, 0.0f});
    frames(1);
    // The fences keep their own starting health, unlike the men, so it is read before a shot is
    // fired. The four targets stand at heights 0, 20, 40 and 60, one lane for each shot.
    const int fenceBefore = ours.health, enemyFenceBefore = theirs.health;
    // Each shot flies through a soldier of its own side first.
    standing<ZombieController>("BlueCoat", {2.0f, 40.0f, 0.0f});
    // The men at x = 2 and x = -2 stand between the gatling shots' starting points, x = 4 and x =
    // -4, and the fences on the far side.
    standing<TeamController>("RedCoat", {-2.0f, 60.0f, 0.0f});
    frames(1);
    const ObjectHandle shots[] = {
        fire("BlueSniperShot", {3.0f, 0.5f, 0.0f}, -100.0f), fire("RedSniperShot", {-3.0f, 20.5f, 0.0f}, 100.0f),
        fire("BlueGatlingShot", {4.0f, 40.5f, 0.0f}, -100.0f), fire("RedGatlingShot", {-4.0f, 60.5f, 0.0f}, 100.0f)};
    int damage[std::size(shots)];
    // Damage is copied while the shots still exist; after the half second below their handles lead
    // to nothing.
    for (std::size_t i = 0; i < std::size(shots); ++i) damage[i] = damageOf(shots[i]);
    seconds(0.5);
    EXPECT_EQ(red.zombieHealth, 1000 - damage[0]);
    EXPECT_EQ(blue.zombieHealth, 1000 - damage[1]);
    EXPECT_EQ(ours.health, fenceBefore - damage[2]);
    EXPECT_EQ(theirs.health, enemyFenceBefore - damage[3]);
    for (const ObjectHandle& h : shots) EXPECT_EQ(world().get(h), nullptr) << "a shot that hit is spent";
}

TEST_F(SoldierShotTest, NoShotFliesThroughAStandingManAtTheFastestSpeed) {
    TeamController& red = standing<TeamController>("RedCoat", {0.0f, 0.0f, 0.0f});
    frames(1);
    const float speed = fastestShot();
    // How far a shot moves in one step. The starting points below divide this distance into 30
    // parts, so a step ends at different places around the man. With 3 units a frame they would
    // run from 6.0 to 8.9, 0.1 apart.
    const float perFrame = speed * static_cast<float>(GameTime::kFixedStep);
    constexpr int kShots = 30;
    for (int i = 0; i < kShots; ++i) {
        // Starting points spread over one frame's travel, one shot a frame.
        fire("BlueSniperShot", {6.0f + perFrame * static_cast<float>(i) / kShots, 0.6f, 0.0f}, -speed);
        frames(1);
    }
    seconds(0.5);
    // The sum is exact: 30 hits of 5 leave 850. One shot flying through would leave 855, and one
    // hitting twice 845.
    EXPECT_EQ(red.zombieHealth, 1000 - 5 * kShots);
}

TEST_F(SoldierShotTest, ASpentShotIsReleasedAndABurstLeavesNothingBehind) {
    const ObjectHandle missed = fire("RedSniperShot", {0.0f, 80.0f, 0.0f}, 100.0f);
    // The two checks close in on a lifetime of about two seconds: still there at 1.9 s, gone at
    // 2.1 s without having hit anything.
    seconds(1.9);
    EXPECT_NE(world().get(missed), nullptr);
    seconds(0.2);
    EXPECT_EQ(world().get(missed), nullptr);

    const std::size_t before = world().objects().size();
    GameObject& crew = copyOf("BlueGatling", {0.0f, 90.0f, 0.0f});
    frames(1);
    RangedUnit& gun = *crew.getComponent<RangedUnit>();
    // Takes out a call already waiting under this name, so the burst is started by the direct call
    // below.
    gun.cancelInvoke("shootBullet");
    gun.shootBullet();
    seconds(2.0);
    EXPECT_GT(world().objects().size(), before + 10);
    seconds(3.0);
    // The exact count shows that nothing of the burst is left: the 1 is the crew object itself,
    // and its children are the rest.
    EXPECT_EQ(world().objects().size(), before + crew.children().size() + 1);
}

} // namespace
} // namespace palisade::battle_test
