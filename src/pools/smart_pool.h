#pragma once

#include <vector>

#include "core/game_enums.h"
#include "core/troop_table.h"
#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// The player's side of the battle: keeps the pools of the player's shots, hands one out per
// shot with its damage, and sells red-coat troops for AP, each kind with its own one-second
// cooldown panel.
class SmartPool final : public Component {
public:
    static inline Ref<SmartPool> instance;

    static constexpr float kCooldown = 1.0f;

    const ObjectTemplate* RedCoat = nullptr;
    const ObjectTemplate* Amroured = nullptr;
    const ObjectTemplate* cannoneer = nullptr;
    const ObjectTemplate* suicider = nullptr;
    const ObjectTemplate* Gatling = nullptr;
    ObjectRef cooldownPanel;
    ObjectRef cooldownPanel1;
    ObjectRef cooldownPanel2;
    ObjectRef cooldownPanel3;
    ObjectRef cooldownPanel4;
    std::vector<ObjectRef> bullet_Pool;
    std::vector<ObjectRef> rocket_Bullet_Pool;

    void spawnRedCoat();
    void spawnArmoured();
    void spawnCannoneer();
    void spawnSuicide();
    void spawnGatling();

    // The fall effect is the enemy pool's business; the allied pool keeps none.
    void CreateBulletAndBulletFall(const ObjectTemplate& bullet, const ObjectTemplate* bulletFall, int count);
    void CreateRocket(const ObjectTemplate& rocket, int count);
    // Hands out the first free shot of the matching pool; a full pool drops the shot.
    void SpawnBullet(Vec3 position, Vec3 direction, float rotation, NameWeapon weaponName);

    // Troops bought so far in this battle.
    int purchases() const { return m_purchases; }

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(ClassBuilder<SmartPool>& c);

private:
    // Returns whether the troop was placed.
    bool purchase(const ObjectTemplate* troop, int cost, const int* unlock);
    static void fill(World& world, std::vector<ObjectRef>& pool, const ObjectTemplate& shot, int count);
    void SetBulletDamage(NameWeapon weaponName, GameObject& bullet);
    Sequence showPanel(ObjectRef panel);
    Sequence coolDown();
    Sequence coolDown1();
    Sequence coolDown2();
    Sequence coolDown3();
    Sequence coolDown4();

    float y_Spawn_Pos_Min = 0.0f;
    float y_Spawn_Pos_Max = 0.0f;
    int m_purchases = 0;
};

} // namespace palisade
