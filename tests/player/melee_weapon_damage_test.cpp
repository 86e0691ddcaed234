/*
 * Checks how a blade hurts units: on every frame it is switched on, it damages whatever lies
 * within its radius on the layers in its mask. The fixture builds units whose collider sits on a
 * child object, so the damage has to find its way from the volume that was touched up to the unit
 * on the parent.
 */
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "player/battle_fixture.h"
#include "player/melee_weapon_damage.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade::player_test {
namespace {

class BladeTest : public BattleTest {
protected:
    void SetUp() override { standingCast(); }
    // A unit whose hit volume is a child, as some kinds have it: the blade damages the unit at the top.
    template <class Unit> Unit& unit(const char* tag, const char* layer, Vec3 at) {
        // The unit is put together while inactive and switched on only when its tag, layer,
        // collider and body are all in place.
        GameObject& root = make("Unit");
        root.setActive(false);
        Unit& u = add<Unit>(root);
        root.setPosition(at);
        GameObject& hit = make("HitBox", &root);
        hit.setTag(tag);
        hit.setLayer(library().layerIndex(layer));
        add<BoxCollider2D>(hit);
        add<Rigidbody2D>(root);
        root.setActive(true);
        return u;
    }
    MeleeWeaponDamage& blade(Vec3 at, std::initializer_list<const char*> layers) {
        GameObject& point = make("Bayonet");
        point.setPosition(at);
        MeleeWeaponDamage& b = add<MeleeWeaponDamage>(point);
        b.radius = 0.4f;
        b.damage = 3;
        // Each layer index becomes one bit of the mask: indices 3 and 5, for example, would give 8
        // + 32 = 40.
        for (const char* l : layers) b.collisionLayer.bits |= 1u << library().layerIndex(l);
        return b;
    }
};

TEST_F(BladeTest, TheBladeWoundsWhatItReachesEveryFrameWhileOn) {
    ZombieController& enemy = unit<ZombieController>("ZombieHealth", "BlueUnit", {0.2f, 0.0f, 0.0f});
    TeamController& ally = unit<TeamController>("PlayerHealth", "RedUnit", {5.2f, 0.0f, 0.0f});
    enemy.zombieHealth = ally.zombieHealth = 100;
    // The two blades stand 5 units apart with a radius of 0.4, so each reaches only the unit 0.2
    // from it, and the losses never mix.
    MeleeWeaponDamage& bayonet = blade({0.0f, 0.0f, 0.0f}, {"BlueUnit", "RedUnit"});
    MeleeWeaponDamage& other = blade({5.0f, 0.0f, 0.0f}, {"BlueUnit", "RedUnit"});
    runFrames(4);
    EXPECT_EQ(enemy.zombieHealth, 100 - 4 * 3) << "an enemy hit volume: its unit takes the blow";
    EXPECT_EQ(ally.zombieHealth, 100 - 4 * 3) << "one of ours, if the layers let it see it";

    bayonet.gameObject().setActive(false);
    // Assigned, not added, so the bit for RedUnit is gone. Had both blades still worked, three
    // more frames would have taken 9 more from each unit, down to 79.
    other.collisionLayer.bits = 1u << library().layerIndex("BlueUnit");
    runFrames(3);
    EXPECT_EQ(enemy.zombieHealth, 88) << "a blade put away does nothing";
    EXPECT_EQ(ally.zombieHealth, 88) << "the blade's layers decide whom it can reach";
}

} // namespace
} // namespace palisade::player_test
