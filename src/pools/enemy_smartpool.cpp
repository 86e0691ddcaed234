/*
 * Runs the enemy's side of a battle: it buys troops on timers and hands out the army's pooled
 * shots and fall effects. start(), or a later update() if the tutorial holds the enemy back, calls
 * march() once to set a repeating timer for each enabled kind. A tick reaches spawn() through the
 * kind's own method, and spawn() checks activity, lull and AP before it places and pays for a
 * unit. The pools do not depend on the timers, but the Create methods must have filled them before
 * a shot or effect can be handed out.
 */
#include "pools/enemy_smartpool.h"

#include <cmath>

#include "core/battle_tutorial.h"
#include "core/gameplay_controller.h"
#include "core/weapon_table.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "platform/services/run_report.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"
#include "pools/shot_pool.h"
#include "units/foot_soldier.h"

namespace palisade {

void EnemySmartpool::describe(ClassBuilder<EnemySmartpool>& c) {
    using E = EnemySmartpool;
    c.field("BlueCoat", &E::BlueCoat);
    c.field("Amroured", &E::Amroured);
    c.field("cannoneer", &E::cannoneer);
    c.field("suicider", &E::suicider);
    c.field("Gatling", &E::Gatling);
    // The lower bound of 0.1 on these periods goes with march(), which sets no timer for an
    // interval of 0 or less.
    c.field("howQuicklyBlueCoatsSpawnMin", &E::howQuicklyBlueCoatsSpawnMin, 0.1f, 3600.0f);
    c.field("howQuicklyArmouredSpawnMin", &E::howQuicklyArmouredSpawnMin, 0.1f, 3600.0f);
    c.field("howQuicklyCannoneerSpawnMin", &E::howQuicklyCannoneerSpawnMin, 0.1f, 3600.0f);
    c.field("howQuicklyBoomerSpawnMin", &E::howQuicklyBoomerSpawnMin, 0.1f, 3600.0f);
    c.field("howQuicklyGatlingSpawnMin", &E::howQuicklyGatlingSpawnMin, 0.1f, 3600.0f);
    c.field("howQuicklyBlueCoatsSpawnMax", &E::howQuicklyBlueCoatsSpawnMax, 0.1f, 3600.0f);
    c.field("howQuicklyArmouredSpawnMax", &E::howQuicklyArmouredSpawnMax, 0.1f, 3600.0f);
    c.field("howQuicklyCannoneerSpawnMax", &E::howQuicklyCannoneerSpawnMax, 0.1f, 3600.0f);
    c.field("howQuicklyBoomerSpawnMax", &E::howQuicklyBoomerSpawnMax, 0.1f, 3600.0f);
    c.field("howQuicklyGatlingSpawnMax", &E::howQuicklyGatlingSpawnMax, 0.1f, 3600.0f);
    c.field("BlueCoatStartSpawnTime", &E::BlueCoatStartSpawnTime, 0.0f, 3600.0f);
    c.field("ArmouredStartSpawnTime", &E::ArmouredStartSpawnTime, 0.0f, 3600.0f);
    c.field("CannoneerStartSpawnTime", &E::CannoneerStartSpawnTime, 0.0f, 3600.0f);
    c.field("SuiciderStartSpawnTime", &E::SuiciderStartSpawnTime, 0.0f, 3600.0f);
    c.field("GatlingStartSpawnTime", &E::GatlingStartSpawnTime, 0.0f, 3600.0f);
    c.field("zombies", &E::zombies);
    c.field("AreBlueCoatsInThisLevel", &E::AreBlueCoatsInThisLevel);
    c.field("AreArmouredInThisLevel", &E::AreArmouredInThisLevel);
    c.field("AreCannoneerInThisLevel", &E::AreCannoneerInThisLevel);
    c.field("AreSuiciderInThisLevel", &E::AreSuiciderInThisLevel);
    c.field("AreGatlingInThisLevel", &E::AreGatlingInThisLevel);
    c.field("waveLength", &E::waveLength, 0.0f, 3600.0f);
    c.field("lullLength", &E::lullLength, 0.0f, 3600.0f);
    c.field("marchPace", &E::marchPace, 0.25f, 4.0f);

    // march() hands these names to invokeRepeating() as strings, so a name changed here must
    // change in its table too.
    c.op("spawnBlueCoat", &E::spawnBlueCoat);
    c.op("spawnArmoured", &E::spawnArmoured);
    c.op("spawnCannoneer", &E::spawnCannoneer);
    c.op("spawnSuicide", &E::spawnSuicide);
    c.op("spawnGatling", &E::spawnGatling);
    // Nothing of the game places units this way; it stays reachable by name for the set-up.
    c.op("StartSpawningZombies", &E::StartSpawningZombies);
}

void EnemySmartpool::awake() { registerFirstInScene(instance, *this); }

void EnemySmartpool::onDisable() { instance = {}; }

void EnemySmartpool::onDestroy() { instance = {}; }

// With no tutorial present, or one that no longer holds the enemy, the timers start here;
// otherwise update() asks again each frame. The spawn count is reported at once, so the entry
// exists even in a battle where no unit is ever bought.
void EnemySmartpool::start() {
    const BattleTutorial* lessons = BattleTutorial::instance.get();
    if (!lessons || !lessons->holdsTheEnemy()) march();
    world().report().set("enemiesSpawned", m_spawned);
}

void EnemySmartpool::update() {
    // Without this guard each further frame would set another full group of timers.
    if (m_marching) return;
    const BattleTutorial* lessons = BattleTutorial::instance.get();
    if (!lessons || !lessons->holdsTheEnemy()) march();
}

void EnemySmartpool::march() {
    m_marching = true;
    // The wave cycle is measured from this moment, so time spent waiting for the lessons does not
    // use up the first wave.
    m_startedAt = world().time().now();
    struct Kind {
        bool enabled;
        float min, max, first;
        const char* operation;
    };
    const Kind kinds[] = {
        {AreBlueCoatsInThisLevel, howQuicklyBlueCoatsSpawnMin, howQuicklyBlueCoatsSpawnMax, BlueCoatStartSpawnTime,
         "spawnBlueCoat"},
        {AreArmouredInThisLevel, howQuicklyArmouredSpawnMin, howQuicklyArmouredSpawnMax, ArmouredStartSpawnTime,
         "spawnArmoured"},
        {AreCannoneerInThisLevel, howQuicklyCannoneerSpawnMin, howQuicklyCannoneerSpawnMax, CannoneerStartSpawnTime,
         "spawnCannoneer"},
        {AreSuiciderInThisLevel, howQuicklyBoomerSpawnMin, howQuicklyBoomerSpawnMax, SuiciderStartSpawnTime,
         "spawnSuicide"},
        {AreGatlingInThisLevel, howQuicklyGatlingSpawnMin, howQuicklyGatlingSpawnMax, GatlingStartSpawnTime,
         "spawnGatling"},
    };
    for (const Kind& kind : kinds) {
        if (!kind.enabled) continue;
        // Drawn once per kind and then kept for the battle: a range of 4 to 6 may give 5.2, and
        // that kind then ticks every 5.2 s after its first delay.
        const float interval = world().random().range(kind.min, kind.max);
        // A period of 0 or less would make a one-off call; content checks keep intervals positive.
        if (interval <= 0.0f) continue;
        invokeRepeating(kind.operation, kind.first, interval);
    }
}

// Enemy units are priced from the TroopKind table that the player's purchases also use, so a price
// change there touches both sides. Blue coats cost what red coats do.
void EnemySmartpool::spawnBlueCoat() { spawn(BlueCoat, troopPrice(TroopKind::RedCoat)); }
void EnemySmartpool::spawnArmoured() { spawn(Amroured, troopPrice(TroopKind::Armoured)); }
void EnemySmartpool::spawnCannoneer() { spawn(cannoneer, troopPrice(TroopKind::Cannoneer)); }
void EnemySmartpool::spawnSuicide() { spawn(suicider, troopPrice(TroopKind::Bomber)); }
void EnemySmartpool::spawnGatling() { spawn(Gatling, troopPrice(TroopKind::Gatling)); }

Vec3 EnemySmartpool::spawnPosition() {
    return {gameObject().position().x, world().random().range(y_Spawn_Pos_Min, y_Spawn_Pos_Max), 0.0f};
}

// Folds the time since march() into one cycle of wave plus lull. With a wave of 30 and a lull of
// 10, second 35 is in the lull, second 40 folds to 0 and marches again, and second 75 folds to 35,
// a lull once more. The exact end of a wave, second 30, already counts as lull.
bool EnemySmartpool::inLull() const {
    // Either length at 0 turns lulls off, and past this line the divisor given to fmod is above 0.
    if (waveLength <= 0.0f || lullLength <= 0.0f) return false;
    const double since = world().time().now() - m_startedAt;
    return std::fmod(since, static_cast<double>(waveLength + lullLength)) >= waveLength;
}

// Timers keep ticking on a switched-off director; a fallen fence switches it off for good.
// A tick in a lull is lost like one without the AP for it, so the AP saved up goes to the
// next wave.
void EnemySmartpool::spawn(const ObjectTemplate* kind, int cost) {
    if (!isActiveAndEnabled() || !kind || inLull()) return;
    GameplayController* level = GameplayController::instance.get();
    // AP equal to the price is enough, so a purchase can bring the score down to 0 but not below
    // it.
    if (!level || level->EnemyApScore < cost) return;
    GameObject& unit = world().instantiate(*kind, spawnPosition());
    // The factor goes on the new unit's own speed and not on the template, so it does not build up
    // from one spawn to the next.
    if (marchPace != 1.0f)
        if (FootSoldier* walker = unit.getComponent<FootSoldier>()) walker->move_Speed *= marchPace;
    level->EnemyApScore -= cost;
    ++m_spawned;
    world().report().set("enemiesSpawned", m_spawned);
}

// Unlike spawn(), this asks for no AP, ignores lulls and adds to EnemyCount instead of m_spawned.
void EnemySmartpool::StartSpawningZombies() {
    if (zombies.empty()) return;
    // The index relies on the integer range leaving out its upper bound: with 3 templates the pick
    // must be 0, 1 or 2.
    const int pick = world().random().range(0, static_cast<int>(zombies.size()));
    const ObjectTemplate* kind = zombies[static_cast<std::size_t>(pick)];
    if (!kind) return;
    world().instantiate(*kind, spawnPosition());
    if (GameplayController* level = GameplayController::instance.get()) level->EnemyCount += 1;
}

// Each call appends to the pools, so repeated calls add up. A count of 0 or less adds nothing.
void EnemySmartpool::CreateBulletAndBulletFall(const ObjectTemplate& bullet, const ObjectTemplate& bulletFall,
                                               int count) {
    for (int i = 0; i < count; ++i) {
        addToPool(world(), bullet_Pool, bullet);
        addToPool(world(), bullet_Fall_Fx, bulletFall);
    }
}

void EnemySmartpool::CreateRocket(const ObjectTemplate& rocket, int count) {
    for (int i = 0; i < count; ++i) addToPool(world(), rocket_Bullet_Pool, rocket);
}

void EnemySmartpool::SpawnBullet(Vec3 position, Vec3 direction, float rotation, NameWeapon weaponName) {
    // Rockets have a pool of their own; every other weapon draws on the shared bullet pool.
    GameObject* shot = firstFree(weaponName == NameWeapon::ROCKET ? rocket_Bullet_Pool : bullet_Pool);
    if (!shot) return;
    launchShot(*shot, position, direction, rotation);
    SetBulletDamage(weaponName, *shot);
}

// The copy counts as in use for as long as it is active, so it must be switched off again before
// it can be handed out a second time.
GameObject* EnemySmartpool::SpawnBulletFallFX(Vec3 position, float rotation) {
    GameObject* fx = firstFree(bullet_Fall_Fx);
    if (!fx) return nullptr;
    fx->setActive(true);
    fx->setPosition(position);
    fx->setRotation(rotation);
    return fx;
}

void EnemySmartpool::SetBulletDamage(NameWeapon weaponName, GameObject& bullet) {
    setShotDamage(bullet, kEnemyShotDamage.of(weaponName));
}

} // namespace palisade
