#include "units/ranged_unit.h"

#include "audio/audio_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/object_template.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/time/random.h"
#include "units/foot_soldier.h"
#include "units/zombie_animation.h"

namespace palisade {

void RangedUnit::describe(ClassBuilder<RangedUnit>& c) {
    c.field("bulletTemplate", &RangedUnit::bulletTemplate)
        .field("bulletStart", &RangedUnit::bulletStart)
        .field("bulletSpeed", &RangedUnit::bulletSpeed);
    c.op("shootBullet", &RangedUnit::shootBullet);
}

void RangedUnit::start() {
    m_foot = Ref<FootSoldier>(m_findFoot(gameObject()));
    zombie_Animation = Ref<ZombieAnimation>(gameObject().getComponent<ZombieAnimation>());
    enemyshot = m_tuning.shot;
    Random& random = world().random();
    const float firstTick = random.range(m_tuning.firstTickMin, m_tuning.firstTickMax);
    const float period = random.range(m_tuning.periodMin, m_tuning.periodMax);
    invokeRepeating("shootBullet", firstTick, period);
}

// The timer outlives the unit: a tick on a soldier already gone does nothing, while one that
// falls in the two seconds before a dead soldier is taken away still fires.
void RangedUnit::shootBullet() {
    if (!isActiveAndEnabled()) return;
    startSequence(m_tuning.shotsPerTick > 1 ? BurstFire() : shootToWalk());
}

void RangedUnit::setSpeed(float speed) const {
    if (FootSoldier* foot = m_foot.get()) foot->move_Speed = speed;
}

// Walks on afterwards whatever the soldier was doing, a fight included.
Sequence RangedUnit::shootToWalk() {
    setSpeed(0.0f);
    co_await wait(kAimPause);
    if (ZombieAnimation* animation = zombie_Animation.get()) animation->shoot();
    fireBullet(enemyshot, 0.0f);
    co_await wait(kRecoverPause);
    setSpeed(kWalkOnSpeed);
}

// The shot sequences overlap; the soldier walks for good once the last of them is over.
Sequence RangedUnit::BurstFire() {
    for (int i = 0; i < m_tuning.shotsPerTick; ++i) {
        startSequence(shootToWalk());
        co_await wait(kBurstGap);
    }
}

void RangedUnit::fireBullet(Vec2 direction, float rotationZ) {
    const GameObject* muzzle = bulletStart.get();
    if (!bulletTemplate || !muzzle) return;
    GameObject& shot = world().instantiate(*bulletTemplate, muzzle->position(), rotationZ);
    if (Collider* body = shot.getComponent<Collider>()) body->setVelocity(direction * bulletSpeed);
    if (AudioManager* audio = AudioManager::instance.get())
        audio->playAt(muzzle->position(), &AudioManager::playerGunSounds, 0);
}

} // namespace palisade
