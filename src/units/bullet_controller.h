#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/physics/layer_mask.h"
#include "platform/time/sequence.h"
#include "platform/time/sequence_runner.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// A player's shot (bullet or rocket) from the allied pool: flies straight, damages every
// enemy hit volume within its reach on every frame, and goes back to the pool on contact
// with one or 2 s after it was handed out.
class BulletController final : public Component {
public:
    static constexpr float kLifetime = 2.0f;

    int damage = 0;
    LayerMask collisionLayer;
    float radius = 5.0f;
    const ObjectTemplate* rocket_Explosion = nullptr;

    void SetDirection(Vec3 dir) { direction = dir; }
    // A rocket leaves its explosion where it is; a bullet leaves nothing.
    void ExplosionFX();

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(ClassBuilder<BulletController>& c);

private:
    Sequence lifeTime();

    float speed = 60.0f;
    WaitSeconds wait_For_Time_Alive{kLifetime};
    SequenceId sequenceDeactivate;
    Vec3 direction;
};

} // namespace palisade
