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

// The stages step down at the same fractions of the starting health as the player's plain
// fence of 100 (76 and 31), so a fence of thousands shows its damage long before it falls.
void EnemyFenceHealth::update() {
    const ObjectRef* byStage[] = {&FullHealth, &Damaged, &VeryDamaged};
    showStage(*byStage[plainStage(health, m_startHealth)], {&FullHealth, &Damaged, &VeryDamaged});
}

// As the player's fence: never below 0, and struck no more once fallen.
void EnemyFenceHealth::DealDamage(int damage) {
    if (m_fallen) return;
    health = healthAfterBlow(health, damage);
    if (GameplayController* level = GameplayController::instance.get())
        level->EnemyLifeCounter(healthPercent(health, m_startHealth));
    playEffect(wood_Break_FX);
    if (health > 0) return;
    m_fallen = true;
    fenceFell(*this, FenceSide::Enemy, wood_Explode_FX);
}

} // namespace palisade
