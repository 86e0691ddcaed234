#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class GameObject;
class ObjectTemplate;
class World;

// What the two armies' shot pools share: copies of a shot made switched off when a battle
// starts, handed out one at a time, the first switched-off copy first. A pool with every copy
// out drops the shot.

// Adds one switched-off copy of `tree` to `pool` and returns it.
GameObject& addToPool(World& world, std::vector<ObjectRef>& pool, const ObjectTemplate& tree);
// The first copy in `pool` that is switched off, or null when all are out.
GameObject* firstFree(const std::vector<ObjectRef>& pool);
// Switches `shot` on at `position`, turned by `rotation`, flying along `direction`.
void launchShot(GameObject& shot, Vec3 position, Vec3 direction, float rotation);
// Gives the shot `damage`, unless it is kKeepsItsOwnDamage (src/core/weapon_table.h).
void setShotDamage(GameObject& shot, int damage);

} // namespace palisade
