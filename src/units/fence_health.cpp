#include "units/fence_health.h"
#include "core/saturating.h"

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "platform/graphics/particle_effect.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/services/run_report.h"
#include "units/fence_fall.h"

namespace palisade {

void FenceHealth::describe(ClassBuilder<FenceHealth>& c) {
    c.field("health", &FenceHealth::health, 1, 1000000);
    c.field("wood_Break_FX", &FenceHealth::wood_Break_FX);
    c.field("wood_Explode_FX", &FenceHealth::wood_Explode_FX);
    c.field("FullHealth", &FenceHealth::FullHealth);
    c.field("Damaged", &FenceHealth::Damaged);
    c.field("VeryDamaged", &FenceHealth::VeryDamaged);
    c.field("upgraded1", &FenceHealth::upgraded1);
    c.field("upgraded2", &FenceHealth::upgraded2);
    c.field("upgraded3", &FenceHealth::upgraded3);
    c.op("DealDamage", &FenceHealth::DealDamage);
}

void FenceHealth::awake() { m_startHealth = health; }

void FenceHealth::start() { startSequence(ApplyFenceUpgrade()); }

// The upgrade counts as health the fence started with, so an upgraded fence's bar begins full
// and falls with the first blow.
Sequence FenceHealth::ApplyFenceUpgrade() {
    co_await wait(kUpgradeDelay);
    GameManager* progress = GameManager::instance.get();
    // With no progress store the fence simply keeps the health of its set-up.
    if (!progress) co_return;
    // Both values grow by the same amount, so damage taken during the delay is kept: 90 of 100
    // with an upgrade of 100 becomes 190 of 200, a bar at 95.
    health = saturatingAdd(health, progress->FenceHealth);
    m_startHealth = saturatingAdd(m_startHealth, progress->FenceHealth);
    showLife();
    world().report().set("fenceHealth", health);
}

void FenceHealth::showLife() {
    if (GameplayController* level = GameplayController::instance.get()) {
        level->PlayerLifeCounter(healthPercent(health, m_startHealth));
        level->fenceLeft(healthPercent(health, m_startHealth));
    }
}

void FenceHealth::update() {
    const std::initializer_list<const ObjectRef*> stages = {&upgraded3,  &upgraded2, &upgraded1,
                                                            &FullHealth, &Damaged,   &VeryDamaged};
    if (health > 300) return;
    // Tested from the top down, so the first match wins: 150 shows upgraded1, 100 the plain full
    // stage and 30 the worst.
    if (health >= 201) showStage(upgraded3, stages);
    else if (health >= 151) showStage(upgraded2, stages);
    else if (health >= 101) showStage(upgraded1, stages);
    else if (health >= 76) showStage(FullHealth, stages);
    else if (health >= 31) showStage(Damaged, stages);
    else showStage(VeryDamaged, stages);
}

// A fallen fence is struck no more: the blows of the soldiers still at it in the second
// before time freezes change nothing, and the fall, its panel and its effects come once.
void FenceHealth::DealDamage(int damage) {
    if (m_fallen) return;
    health = healthAfterBlow(health, damage);
    world().report().set("fenceHealth", health);
    showLife();
    playEffect(wood_Break_FX);
    if (health > 0) return;
    m_fallen = true;
    fenceFell(*this, FenceSide::Player, wood_Explode_FX);
}

} // namespace palisade
