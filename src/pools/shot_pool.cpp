/*
 * Manages pools in which the active flag alone tells whether a copy is in use. firstFree() only
 * finds a copy and does not reserve it; launchShot() claims it by switching it on, so a second
 * search before that returns the same one.
 */
#include "pools/shot_pool.h"

#include "core/weapon_table.h"
#include "platform/objects/world.h"
#include "units/bullet_controller.h"

namespace palisade {

GameObject& addToPool(World& world, std::vector<ObjectRef>& pool, const ObjectTemplate& tree) {
    GameObject& copy = world.instantiate(tree, {});
    pool.emplace_back(&copy);
    copy.setActive(false);
    return copy;
}

GameObject* firstFree(const std::vector<ObjectRef>& pool) {
    // An entry whose reference yields null is passed over but stays in the list.
    for (const ObjectRef& entry : pool)
        if (GameObject* o = entry.get(); o && !o->activeSelf()) return o;
    return nullptr;
}

void launchShot(GameObject& shot, Vec3 position, Vec3 direction, float rotation) {
    shot.setActive(true);
    shot.setPosition(position);
    shot.setRotation(rotation);
    if (BulletController* flight = shot.getComponent<BulletController>()) flight->SetDirection(direction);
}

void setShotDamage(GameObject& shot, int damage) {
    BulletController* bullet = shot.getComponent<BulletController>();
    if (bullet && damage != kKeepsItsOwnDamage) bullet->damage = damage;
}

} // namespace palisade
