#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/time/sequence.h"
#include "platform/time/sequence_runner.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// What the shots of both armies share: a straight flight along the direction the pool gave the
// shot, and a life of kLifetime seconds from each hand-out, cut short when the shot is switched
// off (so a shot handed out again has its whole life). Each army's shot class says what it hits
// and what becomes of it when its life ends.
class ShotFlight : public Component {
public:
    static constexpr float kLifetime = 2.0f;
    // World units a second of game time; the player's bullets and shells all fly at this.
    static constexpr float kSpeed = 60.0f;

    const ObjectTemplate* rocket_Explosion = nullptr;

    void SetDirection(Vec3 dir) { direction = dir; }
    // A rocket leaves its explosion where it is; a bullet (or a rocket with none set) leaves nothing.
    void ExplosionFX();

    void onEnable() override;
    void onDisable() override;
    // Moves the shot one frame along its direction at `speed` world units a second of game time.
    void update() override;
    static void describe(ClassBuilder<ShotFlight>& c);

protected:
    // The end of the shot's life, while it is still switched on.
    virtual void expire() = 0;

    float speed = kSpeed;

private:
    Sequence lifeTime();

    WaitSeconds wait_For_Time_Alive{kLifetime};
    SequenceId sequenceDeactivate;
    Vec3 direction;
};

} // namespace palisade
