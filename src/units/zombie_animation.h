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

    // Where the "Attack" trigger is, for a fighter that fires it every frame and need not come
    // by this component each time; no animator while the animator has no machine yet.
    struct TriggerPlace {
        Animator* animator = nullptr;
        int index = -1;
    };
    TriggerPlace attackTrigger();

    void awake() override;
    static void describe(ClassBuilder<ZombieAnimation>& c);

private:
    enum Trigger { kShoot, kMove, kAttack, kHurt, kDead, kTriggers };
    void fire(Trigger which, const std::string& name);
    Animator* m_animator = nullptr;
    // Where each trigger sits in the animator's parameters; "Attack" is fired every frame
    // of a fight, so its name is looked up once, not each time.
    int m_trigger[kTriggers] = {-2, -2, -2, -2, -2};
};

} // namespace palisade
