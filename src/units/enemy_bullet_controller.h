#pragma once

#include "units/shot_flight.h"

namespace palisade {

template <class T> class ClassBuilder;

// An enemy shot: vanishes when it touches the player's side, and at the end of its 2 s
// life switches off where it is, a rocket exploding there.
class enemyBulletController final : public ShotFlight {
public:
    static constexpr float kRocketSpeed = 8.0f;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(ClassBuilder<enemyBulletController>& c);

protected:
    void expire() override;
};

} // namespace palisade
