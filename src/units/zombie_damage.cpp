#include "units/zombie_damage.h"

#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade {

void ZombieDamage::describe(ClassBuilder<ZombieDamage>& c) { c.inherit<DamagePoint>(); }

// A soldier sent against a fence still fights the soldiers who stand in its way: the fence
// goals strike the other side's soldier in reach as well as the fence, or armies that meet
// would stand locked together for ever. The mask keeps each point to the other side.
void ZombieDamage::update() {
    GameplayController* level = GameplayController::instance.get();
    if (!level) return;
    if (level->zombieGoal == ZombieGoal::PLAYER) AttackPlayer();
    if (level->zombieGoal == ZombieGoal::FENCE) {
        AttackFence();
        AttackPlayer();
    }
    if (level->teamGoal == TeamGoal::ENEMIES) AttackEnemyPlayer();
    if (level->teamGoal == TeamGoal::ENEMYFENCE) {
        AttackEnemyFence();
        AttackEnemyPlayer();
    }
}

void ZombieDamage::AttackPlayer() {
    if (GameObject* hit = reached(TagManager::PLAYER_HEALTH_TAG))
        if (TeamController* unit = hit->getComponent<TeamController>()) unit->DealDamage(damage);
}

void ZombieDamage::AttackFence() {
    if (GameObject* hit = reached(TagManager::FENCE_TAG))
        if (FenceHealth* fence = hit->getComponent<FenceHealth>()) fence->DealDamage(damage);
}

void ZombieDamage::AttackEnemyPlayer() {
    if (GameObject* hit = reached(TagManager::ZOMBIE_HEALTH_TAG))
        if (ZombieController* unit = hit->getComponent<ZombieController>()) unit->DealDamage(damage);
}

void ZombieDamage::AttackEnemyFence() {
    if (GameObject* hit = reached(TagManager::ENEMY_FENCE))
        if (EnemyFenceHealth* fence = hit->getComponent<EnemyFenceHealth>()) fence->DealDamage(damage);
}

} // namespace palisade
