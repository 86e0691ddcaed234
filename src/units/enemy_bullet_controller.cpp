#include "units/enemy_bullet_controller.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"
#include "units/shot_flight.h"

namespace palisade {

void enemyBulletController::describe(ClassBuilder<enemyBulletController>& c) {
    c.field("rocket_Explosion", &enemyBulletController::rocket_Explosion, kMayBeEmpty);
    c.op("ExplosionFX", &enemyBulletController::ExplosionFX);
}

void enemyBulletController::start() {
    if (gameObject().compareTag(TagManager::ROCKET_MISSILE_TAG)) speed = kRocketSpeed;
}

void enemyBulletController::onEnable() { sequenceDeactivate = startSequence(lifeTime()); }

void enemyBulletController::onDisable() { stopSequence(sequenceDeactivate); }

Sequence enemyBulletController::lifeTime() {
    co_await wait_For_Time_Alive;
    gameObject().setActive(false);
    ExplosionFX();
    // Nothing hands a spent shot out again; keeping it would only grow the battle.
    world().destroy(gameObject());
}

void enemyBulletController::update() { flyStraight(gameObject(), direction, speed); }

void enemyBulletController::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(TagManager::PLAYER_HEALTH_TAG)) world().destroy(gameObject());
}

void enemyBulletController::ExplosionFX() { leaveRocketExplosion(gameObject(), rocket_Explosion); }

} // namespace palisade
