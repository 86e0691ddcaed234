#include "units/enemy_bullet_controller.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"

namespace palisade {

void enemyBulletController::describe(ClassBuilder<enemyBulletController>& c) { c.inherit<ShotFlight>(); }

void enemyBulletController::start() {
    if (gameObject().compareTag(TagManager::ROCKET_MISSILE_TAG)) speed = kRocketSpeed;
}

void enemyBulletController::expire() {
    gameObject().setActive(false);
    ExplosionFX();
    // Nothing hands a spent shot out again; keeping it would only grow the battle.
    world().destroy(gameObject());
}

void enemyBulletController::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(TagManager::PLAYER_HEALTH_TAG)) world().destroy(gameObject());
}

} // namespace palisade
