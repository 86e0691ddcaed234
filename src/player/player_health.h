#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class ZombieAnimation;
template <class T> class ClassBuilder;

// The player soldier's own health: feeds the player's life bar and, at 0 or below, plays
// the death, spills blood and ends the battle in defeat.
class PlayerHealth final : public Component {
public:
    static constexpr int kFullHealth = 100;

    int health = kFullHealth;
    std::vector<ObjectRef> blood_FX;

    void DealDamage(int damage);

    void awake() override;
    static void describe(ClassBuilder<PlayerHealth>& c);

private:
    void die();
    Ref<ZombieAnimation> playerAnim;
};

} // namespace palisade
