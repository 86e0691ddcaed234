#include "units/armoured_unit.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/random.h"
#include "units/foot_soldier.h"
#include "units/zombie_animation.h"

namespace palisade {

void ArmouredUnit::describe(ClassBuilder<ArmouredUnit>& c) { c.op("shootBullet", &ArmouredUnit::shootBullet); }

void ArmouredUnit::start() {
    m_foot = Ref<FootSoldier>(m_findFoot(gameObject()));
    zombie_Animation = Ref<ZombieAnimation>(gameObject().getComponent<ZombieAnimation>());
    invokeRepeating("shootBullet", kFirstTick, world().random().range(kPeriodMin, kPeriodMax));
}

void ArmouredUnit::update() {
    const FootSoldier* foot = m_foot.get();
    if (foot && foot->zombieHealth <= 0) cancelInvoke("shootBullet");
}

void ArmouredUnit::shootBullet() {
    if (isActiveAndEnabled()) startSequence(shootToWalk());
}

void ArmouredUnit::setSpeed(float speed) const {
    if (FootSoldier* foot = m_foot.get()) foot->move_Speed = speed;
}

// Both pauses are shorter than a frame: the halt lasts about two frames.
Sequence ArmouredUnit::shootToWalk() {
    setSpeed(0.0f);
    co_await wait(m_haltPause);
    // Both operands of the call are locals: inside a coroutine, GCC 12 at -O0 with the vptr
    // check reads a `this` used in a member-pointer call from a temporary it sets on one path
    // only (tests/platform/time/member_pointer_in_coroutine.cpp shows it).
    const Replay replay = m_replay;
    if (ZombieAnimation* animation = zombie_Animation.get()) (animation->*replay)();
    co_await wait(kResumePause);
    setSpeed(kWalkOnSpeed);
}

} // namespace palisade
