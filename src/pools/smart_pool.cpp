/*
 * Hands out the player's pooled shots and sells troops for APscore. Each spawn method gives
 * purchase() its template, price and unlock counter, and starts its cooldown sequence only when
 * the purchase goes through. That sequence just shows a panel for kCooldown seconds; purchase()
 * itself looks at AP and the unlock counter, not at the cooldown. Shots take a separate path, from
 * the pools filled by the Create methods through launchShot() to the allied damage table.
 */
#include "pools/smart_pool.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/weapon_table.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "platform/time/random.h"
#include "pools/shot_pool.h"

namespace palisade {

void SmartPool::describe(ClassBuilder<SmartPool>& c) {
    using S = SmartPool;
    c.field("RedCoat", &S::RedCoat)
        .field("Amroured", &S::Amroured)
        .field("cannoneer", &S::cannoneer)
        .field("suicider", &S::suicider)
        .field("Gatling", &S::Gatling)
        .field("cooldownPanel", &S::cooldownPanel)
        .field("cooldownPanel1", &S::cooldownPanel1)
        .field("cooldownPanel2", &S::cooldownPanel2)
        .field("cooldownPanel3", &S::cooldownPanel3)
        .field("cooldownPanel4", &S::cooldownPanel4);
    c.op("spawnRedCoat", &S::spawnRedCoat)
        .op("spawnArmoured", &S::spawnArmoured)
        .op("spawnCannoneer", &S::spawnCannoneer)
        .op("spawnSuicide", &S::spawnSuicide)
        .op("spawnGatling", &S::spawnGatling);
}

void SmartPool::awake() { registerFirstInScene(instance, *this); }

// A fallen fence switches the pool off; from then on no shot or troop can be asked of it.
void SmartPool::onDisable() { instance = Ref<SmartPool>(); }
void SmartPool::onDestroy() { instance = Ref<SmartPool>(); }

void SmartPool::fill(World& world, std::vector<ObjectRef>& pool, const ObjectTemplate& shot, int count) {
    // A negative count is taken as 0 here, because cast to an unsigned size it would become a huge
    // reservation. The loop below then adds nothing.
    pool.reserve(pool.size() + static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) addToPool(world, pool, shot);
}

void SmartPool::CreateBulletAndBulletFall(const ObjectTemplate& bullet, const ObjectTemplate*, int count) {
    fill(world(), bullet_Pool, bullet, count);
}

void SmartPool::CreateRocket(const ObjectTemplate& rocket, int count) {
    fill(world(), rocket_Bullet_Pool, rocket, count);
}

void SmartPool::SpawnBullet(Vec3 position, Vec3 direction, float rotation, NameWeapon weaponName) {
    GameObject* shot = firstFree(weaponName == NameWeapon::ROCKET ? rocket_Bullet_Pool : bullet_Pool);
    if (!shot) return;
    launchShot(*shot, position, direction, rotation);
    // Set at each launch, because the bullet pool serves every weapon but the rocket, and a reused
    // copy may still carry another weapon's damage.
    SetBulletDamage(weaponName, *shot);
}

void SmartPool::SetBulletDamage(NameWeapon weaponName, GameObject& bullet) {
    setShotDamage(bullet, kAlliedShotDamage.of(weaponName));
}

// The AP check and the spending happen in one call, so no two purchases spend the same AP.
bool SmartPool::purchase(const ObjectTemplate* troop, int cost, const int* unlock) {
    GameplayController* level = GameplayController::instance.get();
    if (!level || level->APscore < cost) return false;
    // A null counter means the kind needs no unlocking; otherwise the counter must be at least 1.
    // Both refusals come before anything is placed or paid for.
    if (unlock && *unlock < 1) return false;
    const float x = gameObject().position().x;
    const float y = world().random().range(y_Spawn_Pos_Min, y_Spawn_Pos_Max);
    if (troop) world().instantiate(*troop, {x, y, 0.0f});
    level->APscore -= cost;
    ++m_purchases;
    if (AudioManager* hub = AudioManager::instance.get()) hub->SpawnButtonSound();
    return true;
}

namespace {

// An unlock counter of the progress store; with no store registered every kind is locked.
const int* lockOf(int GameManager::*counter) {
    // Static because its address is returned and must outlive the call.
    static const int kLocked = 0;
    const GameManager* progress = GameManager::instance.get();
    // The pointer leads to the live counter in the store, so purchase() reads its present value.
    // It is used within the same call and not kept.
    return progress ? &(progress->*counter) : &kLocked;
}

} // namespace

// Red coats pass no counter, so they are on sale even when no progress store is registered.
void SmartPool::spawnRedCoat() {
    if (purchase(RedCoat, troopPrice(TroopKind::RedCoat), nullptr)) startSequence(coolDown());
}

void SmartPool::spawnArmoured() {
    if (purchase(Amroured, troopPrice(TroopKind::Armoured), lockOf(&GameManager::ArmouredLock)))
        startSequence(coolDown1());
}

void SmartPool::spawnCannoneer() {
    if (purchase(cannoneer, troopPrice(TroopKind::Cannoneer), lockOf(&GameManager::CannoneerLock)))
        startSequence(coolDown2());
}

void SmartPool::spawnSuicide() {
    if (purchase(suicider, troopPrice(TroopKind::Bomber), lockOf(&GameManager::BoomerLock))) startSequence(coolDown3());
}

void SmartPool::spawnGatling() {
    if (purchase(Gatling, troopPrice(TroopKind::Gatling), lockOf(&GameManager::GatlingLock)))
        startSequence(coolDown4());
}

// The reference is taken by value, so the suspended sequence holds its own copy and does not
// depend on the caller's.
Sequence SmartPool::showPanel(ObjectRef panel) {
    if (GameObject* p = panel.get()) p->setActive(true);
    co_await wait(kCooldown);
    // Looked up again after the wait, since the panel may have been destroyed meanwhile and the
    // earlier pointer would then dangle.
    if (GameObject* p = panel.get()) p->setActive(false);
}

// These wrappers are not coroutines themselves: each passes on the sequence made by showPanel()
// for its kind's panel.
Sequence SmartPool::coolDown() { return showPanel(cooldownPanel); }
Sequence SmartPool::coolDown1() { return showPanel(cooldownPanel1); }
Sequence SmartPool::coolDown2() { return showPanel(cooldownPanel2); }
Sequence SmartPool::coolDown3() { return showPanel(cooldownPanel3); }
Sequence SmartPool::coolDown4() { return showPanel(cooldownPanel4); }

} // namespace palisade
