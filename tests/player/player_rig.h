/*
 * Defines, as JSON text, a soldier that the tests load through the ordinary template lookup, and
 * the fixture that places him. The fixture's constructor writes the sprites, animator and
 * templates into the test content. placePlayer then builds the scene around him and runs a frame,
 * and placeAim adds the camera that turns his arm. Call placePlayer first: placeAim and the weapon
 * helpers go through `player` and `manager`, which are null until then.
 */
#pragma once

// The player's soldier as the tests build it: the four weapons of the armoury's order on an
// aiming arm, a bayonet point, and shot templates for the allied pool.

#include <string>

#include "platform/graphics/camera.h"
#include "platform/graphics/ui.h"
#include "player/battle_fixture.h"
#include "player/point_and_shoot.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"
#include "pools/smart_pool.h"

namespace palisade::player_test {

// The two sprites have the same pixels and differ only in name, which is what the arm pose test
// compares.
inline const char* const kRigSprites = R"({
  "arm_one": {"palette": "ui", "rows": ["1"]},
  "arm_two": {"palette": "ui", "rows": ["1"]}
})";

// TwoHanded is entered from any state when Switch fires while TypeWeapon is 2, and a further
// Switch leads back to Idle. The states share one 0.1 s clip, so a test has to tell them apart by
// state or parameter, not by picture.
inline const char* const kRigAnimator = R"({
  "parameters": [{"name": "TypeWeapon", "type": "int"}, {"name": "Switch", "type": "trigger"},
                 {"name": "Attack", "type": "trigger"}, {"name": "Stab", "type": "trigger"},
                 {"name": "reload", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                 {"name": "Dead", "type": "trigger"}],
  "clips": {"still": {"frames": [{"sprite": "arm_one", "duration": 0.1}]}},
  "states": [
    {"name": "Idle", "clip": "still"},
    {"name": "TwoHanded", "clip": "still", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Switch"}]}]},
    {"name": "Stab", "clip": "still", "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Dead", "clip": "still"}
  ],
  "anyState": [
    {"to": "TwoHanded", "conditions": [{"parameter": "Switch"}, {"parameter": "TypeWeapon", "equals": 2}]},
    {"to": "Stab", "conditions": [{"parameter": "Stab"}]},
    {"to": "Dead", "conditions": [{"parameter": "Dead"}]}
  ],
  "default": "Idle"
})";

// The arguments are spliced in unescaped, so they must be plain text that can stand inside JSON
// quotes. A fireRate of 0.01 s is shorter than one frame (1/60 s, about 0.017), so attacks on
// successive frames are not held back by it. The weapon starts inactive, and the manager switches
// on the chosen one.
inline std::string rigWeapon(const std::string& name, const std::string& kind, const std::string& control,
                             const std::string& hold, const std::string& shot) {
    return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "GunWeaponController", "fields": {
        "nameWp": ")" +
           kind + R"(", "defaultConfing": {"typeControl": ")" + control + R"(", "typeWeapon": ")" + hold +
           R"(", "fireRate": 0.01},
        "bulletMax": 5, "beltMax": 12, "WeaponReloadTime": 1.0, "BulletRechargeAmount": 10,
        "spawnPoint": "Muzzle", "bulletTemplate": ")" +
           shot + R"("}}],
      "children": [{"name": "Muzzle", "position": [1.0, 0.0]}]})";
}

// The order of total_Weapons gives the index that placePlayer takes: 0 Musket, 1 LongRifle, 2
// Gatling, 3 Cannon. Its paths must match the child names below. The mix is deliberate test
// material: the Musket alone is one-handed, the Gatling alone fires on hold, and the Cannon alone
// uses the rocket template.
inline std::string rigPlayer() {
    return R"({"name": "TestPlayer", "tag": "Player", "layer": "Player", "position": [-8, 0],
  "components": [
    {"type": "Animator", "fields": {"controller": "test_player"}},
    {"type": "ZombieAnimation"},
    {"type": "PlayerAnimations"},
    {"type": "WeaponManager", "fields": {
       "total_Weapons": ["Arm/Musket", "Arm/LongRifle", "Arm/Gatling", "Arm/Cannon"], "meleeDamagePoint": "Bayonet"}},
    {"type": "PlayerInputController"},
    {"type": "PlayerWalkBounds"}],
  "children": [
    {"name": "Arm", "position": [0.2, 0.3], "components": [
       {"type": "SpriteRenderer"},
       {"type": "PlayerArmController", "fields": {"one_Hand_Sprite": "arm_one", "two_Hand_Sprite": "arm_two"}}],
     "children": [)" +
           rigWeapon("Musket", "PISTOL", "Click", "OneHand", "TestBullet") + ",\n" +
           rigWeapon("LongRifle", "MP5", "Click", "TwoHand", "TestBullet") + ",\n" +
           rigWeapon("Gatling", "AK", "Hold", "TwoHand", "TestBullet") + ",\n" +
           rigWeapon("Cannon", "ROCKET", "Click", "TwoHand", "TestRocket") + R"(]},
    {"name": "Bayonet", "active": false, "position": [1.5, 0],
     "components": [{"type": "MeleeWeaponDamage", "fields": {"collisionLayer": ["BlueUnit"], "radius": 0.5, "damage": 3}}]}
  ]})";
}

inline const char* const kRigBullet = R"({"name": "TestBullet", "tag": "Bullet", "layer": "RedShot",
  "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.1}}, {"type": "Rigidbody2D"},
                 {"type": "BulletController", "fields": {"collisionLayer": ["BlueUnit"], "radius": 0.1}}]})";

// Apart from its name, only the tag differs from the bullet's, so the two behave alike except
// where code looks at the tag.
inline const char* const kRigRocket = R"({"name": "TestRocket", "tag": "RocketMissile", "layer": "RedShot",
  "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.1}}, {"type": "Rigidbody2D"},
                 {"type": "BulletController", "fields": {"collisionLayer": ["BlueUnit"], "radius": 0.1}}]})";

// A battle test with the soldier's content written and a way to place him.
class PlayerTest : public BattleTest {
protected:
    // Templates are looked up by the "name" inside the JSON ("TestPlayer"), not by the file name,
    // while the Animator's controller "test_player" matches its file name. Keep both pairs in step
    // when renaming.
    PlayerTest() {
        content.write("sprites/rig.json", kRigSprites);
        content.write("animations/test_player.json", kRigAnimator);
        content.write("templates/test_player.json", rigPlayer());
        content.write("templates/test_bullet.json", kRigBullet);
        content.write("templates/test_rocket.json", kRigRocket);
    }

    // The HUD labels, the allied pool and the level, then the soldier with the armoury's
    // weapon `choice`, all started.
    GameObject& placePlayer(int choice = 0) {
        magazine = &add<Text>(make(WeaponController::kMagazineLabel));
        belt = &add<Text>(make(WeaponController::kBeltLabel));
        pool = &add<SmartPool>(make("SmartPool"));
        // Stored before the soldier is instantiated, because his manager takes the starting weapon
        // from it.
        progress().currentWeapon = choice;
        hub();
        level();
        player = &world().instantiate(templateNamed("TestPlayer"), {-8.0f, 0.0f, 0.0f});
        manager = player->getComponent<WeaponManager>();
        // After this frame the weapon in hand has started and filled its shot pool, so tests can
        // count shots at once.
        runFrames(1);
        return *player;
    }
    // Camera and crosshair as a battle has them, aiming the soldier's arm.
    void placeAim() {
        GameObject& eye = make("Main Camera");
        eye.setPosition({0.0f, 0.0f, -10.0f});
        add<Camera>(eye).orthographicSize = 5.625f;
        crosshair = &make("Crosshair");
        aim = &add<PointAndShoot>(eye);
        aim->crosshairs = ObjectRef(crosshair);
        aim->player = ObjectRef(arm());
    }
    GameObject* arm() const { return player->findChild("Arm"); }
    // Both lookups are dereferenced unchecked, so `name` must be one of the four weapons under the
    // arm.
    WeaponController& weapon(const char* name) const {
        return *arm()->findChild(name)->getComponent<WeaponController>();
    }
    WeaponController& held() const { return *manager->currentWeapon(); }
    // A reference whose object is gone counts as no active shot; the null check comes first so
    // that activeSelf is not called on it.
    int activeShots(const std::vector<ObjectRef>& shots) const {
        int n = 0;
        for (const ObjectRef& s : shots) n += s.get() && s->activeSelf();
        return n;
    }
    // Screen point of a world point, through the battle camera.
    Vec2 screenOf(Vec3 p) const { return aim->gameObject().getComponent<Camera>()->worldToScreenPoint(p); }

    Text* magazine = nullptr;
    Text* belt = nullptr;
    SmartPool* pool = nullptr;
    GameObject* player = nullptr;
    WeaponManager* manager = nullptr;
    GameObject* crosshair = nullptr;
    PointAndShoot* aim = nullptr;
};

} // namespace palisade::player_test
