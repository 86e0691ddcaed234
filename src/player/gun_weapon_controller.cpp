/*
 * Turns one attack into a gun sound, a muzzle effect and either a pooled shot or a brief flame
 * volume. Preparation happens in start, which fills the shared pool and finds the flame's
 * collider; ProcessAttack then relies on both. The base class's CallAttack checks the fire rate
 * and the magazine before calling it and takes the round off afterwards, so nothing here counts
 * ammunition.
 */
#include "player/gun_weapon_controller.h"

#include "audio/audio_manager.h"
#include "core/gameplay_controller.h"
#include "platform/graphics/particle_effect.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "pools/smart_pool.h"

namespace palisade {

void GunWeaponController::describe(ClassBuilder<GunWeaponController>& c) {
    c.inherit<WeaponController>();
    c.field("spawnPoint", &GunWeaponController::spawnPoint)
        .field("bulletTemplate", &GunWeaponController::bulletTemplate)
        .field("fx_Shot", &GunWeaponController::fx_Shot, kMayBeEmpty)
        .field("fx_BulletFall", &GunWeaponController::fx_BulletFall, kMayBeEmpty);
}

// The first gun of each shot kind to start fills that kind's pool; later guns share it.
void GunWeaponController::start() {
    GameplayController* level = GameplayController::instance.get();
    SmartPool* pool = SmartPool::instance.get();
    // The flag lives on the level, not on the gun: if a PISTOL starts first, an MP5 starting later
    // finds it set and its own bulletTemplate goes unused.
    if (level && !level->bullet_And_BulletFX_Created && nameWp != NameWeapon::FIRE && nameWp != NameWeapon::ROCKET) {
        level->bullet_And_BulletFX_Created = true;
        if (pool && bulletTemplate) pool->CreateBulletAndBulletFall(*bulletTemplate, fx_BulletFall, kPoolSize);
    }
    if (level && !level->rocket_Bullet_Created && nameWp == NameWeapon::ROCKET) {
        level->rocket_Bullet_Created = true;
        if (pool && bulletTemplate) pool->CreateRocket(*bulletTemplate, kPoolSize);
    }
    if (nameWp == NameWeapon::FIRE)
        if (GameObject* muzzle = spawnPoint.get()) fireCollider = muzzle->getComponent<BoxCollider2D>();
}

void GunWeaponController::ProcessAttack() {
    playGunSound();
    if (nameWp == NameWeapon::FIRE) {
        startSequence(ActiveFireCollider());
        return;
    }
    // The effect runs as a sequence of its own, so the shot below leaves without waiting for it. A
    // rocket gets no muzzle effect.
    if (nameWp != NameWeapon::ROCKET) startSequence(WaitForShootEffect());
    SmartPool* pool = SmartPool::instance.get();
    GameObject* muzzle = spawnPoint.get();
    if (!pool || !muzzle) return;
    // The shot flies along its own x axis; the sign follows the way the player faces.
    const float facing = gameObject().root()->local().scale.x;
    pool->SpawnBullet(muzzle->position(), {facing, 0.0f, 0.0f}, muzzle->rotation(), nameWp);
}

void GunWeaponController::playGunSound() const {
    AudioManager* hub = AudioManager::instance.get();
    if (!hub) return;
    // The last argument picks the clip; kinds without a case, FIRE among them, make no sound here.
    switch (nameWp) {
    case NameWeapon::PISTOL: hub->playAt(gameObject().position(), &AudioManager::playerGunSounds, 0); break;
    case NameWeapon::MP5: hub->playAt(gameObject().position(), &AudioManager::playerGunSounds, 1); break;
    case NameWeapon::ROCKET: hub->playAt(gameObject().position(), &AudioManager::playerGunSounds, 2); break;
    default: break;
    }
}

void GunWeaponController::playShotEffect() {
    if (ParticleEffect* fx = fx_Shot.get()) fx->play();
}

Sequence GunWeaponController::WaitForShootEffect() {
    co_await wait(kMuzzleDelay);
    playShotEffect();
}

// Switches the muzzle's collider on for kFlameTime seconds, 0.02, in place of a pooled shot.
// Without a collider the effect still plays.
Sequence GunWeaponController::ActiveFireCollider() {
    if (fireCollider) fireCollider->setEnabled(true);
    playShotEffect();
    co_await wait(kFlameTime);
    if (fireCollider) fireCollider->setEnabled(false);
}

} // namespace palisade
