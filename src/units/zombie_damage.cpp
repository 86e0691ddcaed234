#include "units/zombie_damage.h"

#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade {

void ZombieDamage::describe(ClassBuilder<ZombieDamage>& c) {
    c.field("collisionLayer", &ZombieDamage::collisionLayer);
    c.field("radius", &ZombieDamage::radius, 0.0f, 100.0f);
    c.field("damage", &ZombieDamage::damage, 0, 1000000);
}

void ZombieDamage::update() {
    GameplayController* level = GameplayController::instance.get();
    if (!level) return;
    // Every attack asks the same question (this circle, this mask) within one frame, so the
    // answer is asked for once and shared.
    Collider* found = world().physics().overlapCircle(xy(gameObject().position()), radius, collisionLayer);
    if (!found) return;
    GameObject& hit = found->gameObject();
    if (level->zombieGoal == ZombieGoal::PLAYER) AttackPlayer(hit);
    if (level->zombieGoal == ZombieGoal::FENCE) AttackFence(hit);
    if (level->teamGoal == TeamGoal::ENEMIES) AttackEnemyPlayer(hit);
    if (level->teamGoal == TeamGoal::ENEMYFENCE) AttackEnemyFence(hit);
}

void ZombieDamage::AttackPlayer(GameObject& hit) {
    if (!hit.compareTag(TagManager::PLAYER_HEALTH_TAG)) return;
    if (TeamController* unit = hit.getComponent<TeamController>()) unit->DealDamage(damage);
}

void ZombieDamage::AttackFence(GameObject& hit) {
    if (!hit.compareTag(TagManager::FENCE_TAG)) return;
    if (FenceHealth* fence = hit.getComponent<FenceHealth>()) fence->DealDamage(damage);
}

void ZombieDamage::AttackEnemyPlayer(GameObject& hit) {
    if (!hit.compareTag(TagManager::ZOMBIE_HEALTH_TAG)) return;
    if (ZombieController* unit = hit.getComponent<ZombieController>()) unit->DealDamage(damage);
}

void ZombieDamage::AttackEnemyFence(GameObject& hit) {
    if (!hit.compareTag(TagManager::ENEMY_FENCE)) return;
    if (EnemyFenceHealth* fence = hit.getComponent<EnemyFenceHealth>()) fence->DealDamage(damage);
}

} // namespace palisade
