#pragma once

#include <string>

#include "platform/objects/component.h"

namespace palisade {

class Animator;
template <class T> class ClassBuilder;

// Fires a unit's animation triggers; shared by the foot units of both armies, the ranged
// units and the player's death.
class ZombieAnimation final : public Component {
public:
    void shoot();
    void Move();
    void Attack();
    void Hurt();
    void Dead();

    void awake() override;
    static void describe(ClassBuilder<ZombieAnimation>& c);

private:
    void fire(const std::string& trigger);
    Animator* m_animator = nullptr;
};

} // namespace palisade
