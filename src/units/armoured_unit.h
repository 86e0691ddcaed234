#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "units/foot_soldier.h"

namespace palisade {

class ZombieAnimation;
template <class T> class ClassBuilder;

// A heavy soldier that every 4 to 5 s halts for a moment, replays an animation trigger and
// marches on at walking speed, whatever it was doing: this is what gets an armoured man
// going again after a fight has left him standing. The ticks stop with his death.
class ArmouredUnit : public Component {
public:
    static constexpr float kFirstTick = 3.0f;
    static constexpr float kPeriodMin = 4.0f;
    static constexpr float kPeriodMax = 5.0f;
    static constexpr float kResumePause = 0.005f;
    static constexpr float kWalkOnSpeed = 1.0f;

    Ref<ZombieAnimation> zombie_Animation;

    // The tick of its own repeating timer.
    void shootBullet();

    void start() override;
    void update() override;
    static void describe(ClassBuilder<ArmouredUnit>& c);

protected:
    using Replay = void (ZombieAnimation::*)();
    // `haltPause` is how long the halt lasts before `replay` sets its trigger.
    ArmouredUnit(float haltPause, Replay replay, FindFootSoldier findFoot)
        : m_haltPause(haltPause), m_replay(replay), m_findFoot(findFoot) {}

private:
    Sequence shootToWalk();
    void setSpeed(float speed) const;

    float m_haltPause;
    Replay m_replay;
    FindFootSoldier m_findFoot;
    Ref<FootSoldier> m_foot;
};

} // namespace palisade
