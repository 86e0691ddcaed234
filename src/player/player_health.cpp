/*
 * Takes damage for the player and carries a fatal blow through to the end of the battle. Each blow
 * reports the new health to the level first, and then, if nothing is left, die() runs.
 */
#include "player/player_health.h"

#include "core/gameplay_controller.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/random.h"
#include "units/zombie_animation.h"

namespace palisade {

void PlayerHealth::describe(ClassBuilder<PlayerHealth>& c) {
    c.field("blood_FX", &PlayerHealth::blood_FX);
    c.op("DealDamage", &PlayerHealth::DealDamage);
}

void PlayerHealth::awake() {
    health = kFullHealth;
    playerAnim = Ref<ZombieAnimation>(gameObject().getComponentInParent<ZombieAnimation>());
}

// No guard once dead: every blow that leaves the health at 0 or below runs the death again.
void PlayerHealth::DealDamage(int damage) {
    // The result is not clamped: a blow of 5 at health 2 reports -3 to the life counter.
    health -= damage;
    if (GameplayController* level = GameplayController::instance.get())
        level->PlayerLifeCounter(static_cast<float>(health));
    if (health > 0) return;
    die();
}

void PlayerHealth::die() {
    GameplayController* level = GameplayController::instance.get();
    if (level) {
        // Both flags drop before GameOver() is called, so it already finds the player and the team
        // marked as dead.
        level->playerAlive = false;
        level->teamAlive = false;
    }
    if (ZombieAnimation* anim = playerAnim.get()) anim->Dead();
    // The pick is used directly as an index, so an empty list must be ruled out first.
    if (!blood_FX.empty()) {
        const int pick = world().random().range(0, static_cast<int>(blood_FX.size()));
        if (GameObject* blood = blood_FX[static_cast<std::size_t>(pick)].get()) blood->setActive(true);
    }
    if (level) level->GameOver();
}

} // namespace palisade
