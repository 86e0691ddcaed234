#pragma once

#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"

namespace palisade {

class SpriteRenderer;
template <class T> class ClassBuilder;

// One arm of the player, drawn in the pose of the weapon held: one hand or two.
class PlayerArmController final : public Component {
public:
    SpriteName one_Hand_Sprite;
    SpriteName two_Hand_Sprite;

    void ChangeToOneHand();
    void ChangeToTwoHand();

    void awake() override;
    static void describe(ClassBuilder<PlayerArmController>& c);

private:
    SpriteRenderer* sr = nullptr;
};

} // namespace palisade
