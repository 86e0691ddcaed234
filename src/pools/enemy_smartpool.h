#pragma once

#include <vector>

#include "core/game_enums.h"
#include "core/troop_table.h"
#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// The enemy army's commander: one repeating spawn timer per kind the level enables, each
// tick buying one unit with the enemy's AP and placing it at the director's own x. A level
// may send its army in waves: `waveLength` seconds of marching, then `lullLength` seconds in
// which every tick is lost, over and over from the start of the battle. While the first
// battle's lessons go on, the army waits: its timers start when the lessons end. `marchPace` scales
// the walking speed of every unit it places (a night march, a wade through a river).
class EnemySmartpool final : public Component {
public:
    static inline Ref<EnemySmartpool> instance;

    const ObjectTemplate* BlueCoat = nullptr;
    const ObjectTemplate* Amroured = nullptr;
    const ObjectTemplate* cannoneer = nullptr;
    const ObjectTemplate* suicider = nullptr;
    const ObjectTemplate* Gatling = nullptr;
    float howQuicklyBlueCoatsSpawnMin = 5.0f, howQuicklyArmouredSpawnMin = 5.0f, howQuicklyCannoneerSpawnMin = 5.0f,
          howQuicklyBoomerSpawnMin = 5.0f, howQuicklyGatlingSpawnMin = 5.0f;
    float howQuicklyBlueCoatsSpawnMax = 5.0f, howQuicklyArmouredSpawnMax = 5.0f, howQuicklyCannoneerSpawnMax = 5.0f,
          howQuicklyBoomerSpawnMax = 5.0f, howQuicklyGatlingSpawnMax = 5.0f;
    float BlueCoatStartSpawnTime = 0.0f, ArmouredStartSpawnTime = 0.0f, CannoneerStartSpawnTime = 0.0f,
          SuiciderStartSpawnTime = 0.0f, GatlingStartSpawnTime = 0.0f;
    std::vector<ObjectRef> bullet_Fall_Fx;
    std::vector<ObjectRef> bullet_Pool;
    std::vector<ObjectRef> rocket_Bullet_Pool;
    std::vector<const ObjectTemplate*> zombies;
    bool AreBlueCoatsInThisLevel = false;
    bool AreArmouredInThisLevel = false;
    bool AreCannoneerInThisLevel = false;
    bool AreSuiciderInThisLevel = false;
    bool AreGatlingInThisLevel = false;
    float waveLength = 0.0f; // 0: one even stream, no lulls
    float lullLength = 0.0f;
    float marchPace = 1.0f;

    // Whether the battle is in a lull between waves now: ticks then spawn nothing.
    bool inLull() const;

    void spawnBlueCoat();
    void spawnArmoured();
    void spawnCannoneer();
    void spawnSuicide();
    void spawnGatling();

    void CreateBulletAndBulletFall(const ObjectTemplate& bullet, const ObjectTemplate& bulletFall, int count);
    void CreateRocket(const ObjectTemplate& rocket, int count);
    void SpawnBullet(Vec3 position, Vec3 direction, float rotation, NameWeapon weaponName);
    // The effect placed, or null when every one of them is in use.
    GameObject* SpawnBulletFallFX(Vec3 position, float rotation);

    // Units placed by the timers so far in this battle.
    int spawned() const { return m_spawned; }

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(ClassBuilder<EnemySmartpool>& c);

private:
    // Starts the kinds' timers; the first battle's lessons put this off until they are over.
    void march();
    void spawn(const ObjectTemplate* kind, int cost);
    void StartSpawningZombies();
    void SetBulletDamage(NameWeapon weaponName, GameObject& bullet);
    Vec3 spawnPosition();

    float y_Spawn_Pos_Min = 0.0f;
    float y_Spawn_Pos_Max = 0.0f;
    int m_spawned = 0;
    double m_startedAt = 0.0;
    bool m_marching = false;
};

} // namespace palisade
