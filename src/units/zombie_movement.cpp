/*
 * Steps its object toward a goal by one frame's share of its speed; it has no update of its own,
 * so it moves only when Move is called.
 */
#include "units/zombie_movement.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"
#include "units/zombie_controller.h"

namespace palisade {

void ZombieMovement::describe(ClassBuilder<ZombieMovement>& c) {
    c.field("move_Speed", &ZombieMovement::move_Speed, 0.0f, 100.0f);
}

void ZombieMovement::Move(const ObjectRef& targetTransform) {
    GameObject* goal = targetTransform.get();
    if (!goal) return;
    const Vec3 at = goal->position();
    // The goal's z is dropped: the walk is aimed at z 0.
    const Vec3 aim{at.x, at.y - ZombieController::kAimBelowGoal, 0.0f};
    GameObject& self = gameObject();
    self.setPosition(moveTowards(self.position(), aim, move_Speed * world().time().deltaTime()));
}

} // namespace palisade
