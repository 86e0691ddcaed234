/*
 * Swaps the sprite of one arm between its one-handed and two-handed poses, using the renderer
 * found on awake.
 */
#include "player/player_arm_controller.h"

#include "platform/graphics/sprite_renderer.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void PlayerArmController::describe(ClassBuilder<PlayerArmController>& c) {
    c.field("one_Hand_Sprite", &PlayerArmController::one_Hand_Sprite)
        .field("two_Hand_Sprite", &PlayerArmController::two_Hand_Sprite);
    c.op("ChangeToOneHand", &PlayerArmController::ChangeToOneHand)
        .op("ChangeToTwoHand", &PlayerArmController::ChangeToTwoHand);
}

// The renderer has to sit on this same object; if there is none, both pose changes leave
// everything as it was.
void PlayerArmController::awake() { sr = gameObject().getComponent<SpriteRenderer>(); }

void PlayerArmController::ChangeToOneHand() {
    if (sr) sr->sprite = one_Hand_Sprite;
}

void PlayerArmController::ChangeToTwoHand() {
    if (sr) sr->sprite = two_Hand_Sprite;
}

} // namespace palisade
