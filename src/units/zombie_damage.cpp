#include "units/zombie_damage.h"

#include <array>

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

void ZombieDamage::describe(ClassBuilder<ZombieDamage>& c) { c.inherit<DamagePoint>(); }

// A soldier sent against a fence still fights the soldiers who stand in its way: the fence
// goals strike the other side's soldier in reach as well as the fence, or armies that meet
// would stand locked together for ever. The mask keeps each point to the other side.
void ZombieDamage::update() {
    GameplayController* level = GameplayController::instance.get();
    if (!level) return;
    std::array<Blow, 4> blows{};
    std::array<std::string_view, 4> tags{};
    std::size_t n = 0;
    const auto strike = [&](Blow blow) {
        blows[n] = blow;
        tags[n] = tagOf(blow);
        ++n;
    };
    if (level->zombieGoal == ZombieGoal::PLAYER) strike(Blow::Player);
    if (level->zombieGoal == ZombieGoal::FENCE) {
        strike(Blow::Fence);
        strike(Blow::Player);
    }
    if (level->teamGoal == TeamGoal::ENEMIES) strike(Blow::EnemyPlayer);
    if (level->teamGoal == TeamGoal::ENEMYFENCE) {
        strike(Blow::EnemyFence);
        strike(Blow::EnemyPlayer);
    }
    if (n == 0) return;
    std::array<Collider*, 4> found{};
    PhysicsSystem& physics = world().physics();
    const Vec2 at = xy(gameObject().position());
    physics.overlapCircleTags(at, radius, collisionLayer, {tags.data(), n}, {found.data(), n});
    for (std::size_t i = 0; i < n; ++i) {
        Collider* hit = found[i];
        // An earlier blow of this frame may have switched its target off: look again, as a
        // query made now would.
        if (hit && !hit->isActiveAndEnabled()) hit = physics.overlapCircle(at, radius, collisionLayer, tags[i]);
        if (hit) deal(blows[i], hit->gameObject());
    }
}

std::string_view ZombieDamage::tagOf(Blow blow) {
    switch (blow) {
    case Blow::Player: return TagManager::PLAYER_HEALTH_TAG;
    case Blow::Fence: return TagManager::FENCE_TAG;
    case Blow::EnemyPlayer: return TagManager::ZOMBIE_HEALTH_TAG;
    case Blow::EnemyFence: return TagManager::ENEMY_FENCE;
    }
    return {};
}

void ZombieDamage::deal(Blow blow, GameObject& hit) {
    switch (blow) {
    case Blow::Player:
        if (TeamController* unit = hit.getComponent<TeamController>()) unit->DealDamage(damage);
        break;
    case Blow::Fence:
        if (FenceHealth* fence = hit.getComponent<FenceHealth>()) fence->DealDamage(damage);
        break;
    case Blow::EnemyPlayer:
        if (ZombieController* unit = hit.getComponent<ZombieController>()) unit->DealDamage(damage);
        break;
    case Blow::EnemyFence:
        if (EnemyFenceHealth* fence = hit.getComponent<EnemyFenceHealth>()) fence->DealDamage(damage);
        break;
    }
}

} // namespace palisade
