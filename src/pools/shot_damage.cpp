/*
 * Carries damage from a flying shot to what it strikes. onEnable() notes where the shot is, and
 * each update() sweeps a circle from the last noted point to the present one. hurt() chooses the
 * component type by the tag of the volume found, and hurtRoot() looks for it on the root object.
 * If either finds no match, the shot is not destroyed and flies on.
 */
#include "pools/shot_damage.h"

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

namespace {
template <class Target> bool hurtRoot(GameObject& hit, int damage) {
    Target* target = hit.root()->getComponent<Target>();
    if (target) target->DealDamage(damage);
    return target != nullptr;
}
} // namespace

void ShotDamage::describe(ClassBuilder<ShotDamage>& c) {
    c.field("damage", &ShotDamage::damage)
        .field("collisionLayer", &ShotDamage::collisionLayer)
        .field("radius", &ShotDamage::radius, 0.0f, 100.0f);
}

void ShotDamage::onEnable() { m_from = xy(gameObject().position()); }

void ShotDamage::update() {
    const Vec2 to = xy(gameObject().position());
    Collider* found = world().physics().sweepCircle(m_from, to, radius, collisionLayer);
    // Moved on even after a miss, so the sweeps join without gaps: positions 0, 3 and 7 are
    // covered as 0 to 3, then 3 to 7.
    m_from = to;
    if (found && hurt(found->gameObject())) world().destroy(gameObject());
}

bool ShotDamage::hurt(GameObject& hit) const {
    if (hit.compareTag(TagManager::PLAYER_HEALTH_TAG)) return hurtRoot<TeamController>(hit, damage);
    if (hit.compareTag(TagManager::FENCE_TAG)) return hurtRoot<FenceHealth>(hit, damage);
    if (hit.compareTag(TagManager::ZOMBIE_HEALTH_TAG)) return hurtRoot<ZombieController>(hit, damage);
    if (hit.compareTag(TagManager::ENEMY_FENCE)) return hurtRoot<EnemyFenceHealth>(hit, damage);
    return false;
}

} // namespace palisade
