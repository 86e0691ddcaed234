/*
 * Turns blows on the enemy's fence into a life bar value, a visible stage and, at 0 or below, the
 * fall. awake records the starting health, which has to happen before the first blow because the
 * bar is measured against it. DealDamage handles each blow at once, while update picks the stage
 * from the current health every frame.
 */
#include "units/enemy_fence_health.h"

#include "core/gameplay_controller.h"
#include "platform/graphics/particle_effect.h"
#include "platform/objects/class_builder.h"
#include "units/fence_fall.h"

namespace palisade {

void EnemyFenceHealth::describe(ClassBuilder<EnemyFenceHealth>& c) {
    c.field("health", &EnemyFenceHealth::health, 1, 1000000);
    c.field("wood_Break_FX", &EnemyFenceHealth::wood_Break_FX);
    c.field("wood_Explode_FX", &EnemyFenceHealth::wood_Explode_FX);
    c.field("FullHealth", &EnemyFenceHealth::FullHealth);
    c.field("Damaged", &EnemyFenceHealth::Damaged);
    c.field("VeryDamaged", &EnemyFenceHealth::VeryDamaged);
    c.op("DealDamage", &EnemyFenceHealth::DealDamage);
}

void EnemyFenceHealth::awake() { m_startHealth = health; }

void EnemyFenceHealth::update() {
    const std::initializer_list<const ObjectRef*> stages = {&FullHealth, &Damaged, &VeryDamaged};
    // The limits are raw health, not a percentage: 76 still shows the full stage, 75 the damaged
    // one and 30 the worst.
    if (health >= 76) showStage(FullHealth, stages);
    else if (health >= 31) showStage(Damaged, stages);
    else showStage(VeryDamaged, stages);
}

void EnemyFenceHealth::DealDamage(int damage) {
    health -= damage;
    if (GameplayController* level = GameplayController::instance.get())
        level->EnemyLifeCounter(healthPercent(health, m_startHealth));
    playEffect(wood_Break_FX);
    if (health > 0) return;
    // Later blows reach fenceFell too, but with false, so the victory cue and outcome come once.
    const bool firstFall = !m_fallen;
    m_fallen = true;
    fenceFell(*this, FenceSide::Enemy, wood_Explode_FX, firstFall, m_destruction);
}

} // namespace palisade
