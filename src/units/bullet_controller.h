#pragma once

#include "platform/physics/layer_mask.h"
#include "units/shot_flight.h"

namespace palisade {

template <class T> class ClassBuilder;

// A player's shot (bullet or rocket) from the allied pool: flies straight, damages every
// enemy hit volume within its reach on every frame, and goes back to the pool on contact
// with one or 2 s after it was handed out.
class BulletController final : public ShotFlight {
public:
    // Not read from content: the pool that hands the shot out sets it from the weapon table
    // (kAlliedShotDamage, src/core/weapon_table.h), by the weapon that fires it.
    int damage = 0;
    LayerMask collisionLayer;
    float radius = 5.0f;

    void update() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(ClassBuilder<BulletController>& c);

protected:
    void expire() override;
};

} // namespace palisade
