#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "units/foot_soldier.h"

namespace palisade {

class ObjectTemplate;
class ZombieAnimation;
template <class T> class ClassBuilder;

// How often a shooter fires and how much: its side's shot direction, the draws of its
// timer and the shots of one tick (1 for a cannoneer, a burst of 20 for a Gatling crew).
struct ShooterTuning {
    Vec2 shot;
    float firstTickMin = 0.0f;
    float firstTickMax = 0.0f;
    float periodMin = 0.0f;
    float periodMax = 0.0f;
    int shotsPerTick = 1;
};

// The shooting kinds' tunings, one row each, for the red side (firing toward +x); the blue
// side's are the same fired the other way (see `firingLeft`).
inline constexpr ShooterTuning kCannoneerTuning{.shot = {10.0f, 0.0f},
                                                .firstTickMin = 4.0f,
                                                .firstTickMax = 10.0f,
                                                .periodMin = 15.0f,
                                                .periodMax = 30.0f,
                                                .shotsPerTick = 1};
inline constexpr ShooterTuning kGatlingTuning{.shot = {10.0f, 0.0f},
                                              .firstTickMin = 2.0f,
                                              .firstTickMax = 10.0f,
                                              .periodMin = 15.0f,
                                              .periodMax = 20.0f,
                                              .shotsPerTick = 20};

constexpr ShooterTuning firingLeft(ShooterTuning t) {
    t.shot.x = -t.shot.x;
    return t;
}

// A foot soldier that, every so often, stops, fires straight at the other side and walks on.
// Its foot controller walks, fights and dies; this only adds the shots. Each shot is a new
// copy of the unit's bullet template thrown by its body's velocity; the copy's own
// components decide how long it lives and what it does on a hit.
class RangedUnit : public Component {
public:
    static constexpr float kAimPause = 0.4f;
    static constexpr float kRecoverPause = 0.5f;
    static constexpr float kBurstGap = 0.1f;
    static constexpr float kWalkOnSpeed = 1.0f;

    Ref<ZombieAnimation> zombie_Animation;
    const ObjectTemplate* bulletTemplate = nullptr;
    ObjectRef bulletStart;
    float bulletSpeed = 10.0f;

    // The tick of its own repeating timer: one shot, or one burst.
    void shootBullet();

    void start() override;
    static void describe(ClassBuilder<RangedUnit>& c);

protected:
    RangedUnit(const ShooterTuning& tuning, FindFootSoldier findFoot) : m_tuning(tuning), m_findFoot(findFoot) {}

private:
    Sequence shootToWalk();
    Sequence BurstFire();
    void fireBullet(Vec2 direction, float rotationZ);
    void setSpeed(float speed) const;

    ShooterTuning m_tuning;
    FindFootSoldier m_findFoot;
    Ref<FootSoldier> m_foot;
    Vec2 enemyshot;
};

} // namespace palisade
