/*
 * Runs the shared flight step, then searches a circle around the shot and damages the
 * ZombieController that the found hit volume belongs to. Damage comes from this search alone; a
 * trigger contact only ends the flight, with an explosion and a sound. Both endings switch the
 * object off instead of destroying it, so the pool can hand it out again.
 */
#include "units/bullet_controller.h"

#include "audio/audio_manager.h"
#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "units/zombie_controller.h"

namespace palisade {

namespace {
void hitSound(const Vec3& where) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->playAt(where, &AudioManager::NegativeButtonSounds);
}
} // namespace

void BulletController::describe(ClassBuilder<BulletController>& c) {
    c.field("collisionLayer", &BulletController::collisionLayer);
    c.field("radius", &BulletController::radius, 0.0f, 100.0f);
    c.inherit<ShotFlight>();
}

void BulletController::expire() { gameObject().setActive(false); }

void BulletController::update() {
    ShotFlight::update();
    Collider* found = world().physics().overlapCircle(xy(gameObject().position()), radius, collisionLayer);
    if (!found || !found->gameObject().compareTag(TagManager::ZOMBIE_HEALTH_TAG)) return;
    // The tagged collider may sit on a child object, so the controller is looked up on the root.
    if (ZombieController* unit = found->gameObject().root()->getComponent<ZombieController>()) {
        // No hit is remembered between frames: a shot with damage 2 that finds the same soldier on
        // three frames deals 6.
        unit->DealDamage(damage);
        hitSound(gameObject().position());
    }
}

void BulletController::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(TagManager::ZOMBIE_HEALTH_TAG)) return;
    gameObject().setActive(false);
    ExplosionFX();
    hitSound(gameObject().position());
}

} // namespace palisade
