#pragma once

#include "platform/math.h"

namespace palisade {

class GameObject;
class ObjectTemplate;

// What the shots of both armies share; each army's shot class adds what it hits.

// Moves a shot one frame straight along `direction` at `speed` world units a second of game time.
void flyStraight(GameObject& shot, Vec3 direction, float speed);

// A rocket leaves its explosion where it is; a bullet (or a rocket with none set) leaves nothing.
void leaveRocketExplosion(GameObject& shot, const ObjectTemplate* explosion);

} // namespace palisade
