#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/time/sequence.h"
#include "platform/time/sequence_runner.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// An enemy shot: vanishes when it touches the player's side, and at the end of its 2 s
// life switches off where it is, a rocket exploding there.
class enemyBulletController final : public Component {
public:
    static constexpr float kLifetime = 2.0f;
    static constexpr float kRocketSpeed = 8.0f;

    const ObjectTemplate* rocket_Explosion = nullptr;

    void SetDirection(Vec3 dir) { direction = dir; }
    void ExplosionFX();

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(ClassBuilder<enemyBulletController>& c);

private:
    Sequence lifeTime();

    float speed = 60.0f;
    WaitSeconds wait_For_Time_Alive{kLifetime};
    SequenceId sequenceDeactivate;
    Vec3 direction;
};

} // namespace palisade
