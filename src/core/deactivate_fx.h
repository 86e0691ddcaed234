#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Switches a short-lived object (an effect, a coin) off 2 s of game time after each
// activation, so it can be used again by activating it once more.
class DeactivateFX final : public Component {
public:
    static constexpr float kLifetime = 2.0f;

    void onEnable() override;
    static void describe(ClassBuilder<DeactivateFX>& c);

private:
    void deactivate();
};

} // namespace palisade
