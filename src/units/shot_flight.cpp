#include "units/shot_flight.h"

#include "core/tag_manager.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

void flyStraight(GameObject& shot, Vec3 direction, float speed) {
    shot.translateLocal(direction * (speed * shot.world().time().deltaTime()));
}

void leaveRocketExplosion(GameObject& shot, const ObjectTemplate* explosion) {
    if (!shot.compareTag(TagManager::ROCKET_MISSILE_TAG) || !explosion) return;
    shot.world().instantiate(*explosion, shot.position()).destroyWhenSwitchedOff();
}

} // namespace palisade
