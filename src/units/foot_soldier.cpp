#include "units/foot_soldier.h"

#include "audio/audio_manager.h"
#include "platform/animation/animator.h"
#include "platform/graphics/particle_effect.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"
#include "units/zombie_animation.h"

namespace palisade {

void FootSoldier::describe(ClassBuilder<FootSoldier>& c) {
    using T = FootSoldier;
    c.field("damage_Collider", &T::damage_Collider)
        .field("zombieHealth", &T::zombieHealth, 1, 1000000)
        .field("fxDead", &T::fxDead)
        .field("move_Speed", &T::move_Speed, 0.0f, 100.0f)
        .field("coinCollectable", &T::coinCollectable, kMayBeEmpty);
    c.op("DealDamage", &T::DealDamage)
        .op("ActivateDeadEffect", &T::ActivateDeadEffect)
        .op("PlayStabNoises", &T::PlayStabNoises)
        .op("PlayDeadNoise", &T::PlayDeadNoise)
        .op("ActivateDamagePoint", &T::ActivateDamagePoint)
        .op("DeactivateDamagePoint", &T::DeactivateDamagePoint)
        .op("CheckIfStoodStill", &T::CheckIfStoodStill);
}

ZombieAnimation* FootSoldier::animation() {
    // A soldier can be hit in the frame it was placed, before its own start-up.
    if (!zombie_Animation) zombie_Animation = gameObject().getComponent<ZombieAnimation>();
    return zombie_Animation;
}

void FootSoldier::start() {
    zombie_Animation = gameObject().getComponent<ZombieAnimation>();
    zombie_Alive = true;
    targetTransform = firstGoal();
    Random& random = world().random();
    const float firstCheck = random.range(1.0f, 2.0f);
    const float period = random.range(8.0f, 12.0f);
    invokeRepeating("CheckIfStoodStill", firstCheck, period);
}

void FootSoldier::marchOrAttack() {
    Move(targetTransform); // an empty goal, or a soldier standing still, goes nowhere
    if (!canAttack) return;
    if (!m_attack.animator)
        if (ZombieAnimation* a = animation()) m_attack = a->attackTrigger();
    if (m_attack.animator) m_attack.animator->keepTriggerSet(m_attack.index, m_attackSeen);
}

void FootSoldier::Move(const ObjectRef& target) {
    // A soldier standing still (attacking, or the clock stopped) goes nowhere: no step is
    // worked out for it.
    const float step = move_Speed * world().time().deltaTime();
    if (step == 0.0f) return;
    GameObject* goal = target.get();
    if (!goal) return;
    const Vec3 at = goal->position();
    const Vec3 aim{at.x, at.y - kAimBelowGoal, 0.0f};
    GameObject& self = gameObject();
    const Vec3 from = self.position();
    const Vec3 to = moveTowards(from, aim, step);
    if (!(to == from)) self.setPosition(to);
}

void FootSoldier::engage(const ObjectRef& goal) {
    targetTransform = goal;
    move_Speed = 0.0f;
    canAttack = true;
}

void FootSoldier::settleBy(const GameObject& goal) {
    if (distance(goal.position(), gameObject().position()) < kEngageDistance) {
        move_Speed = 0.0f;
        canAttack = true;
    } else {
        canAttack = false;
    }
}

void FootSoldier::holdContact(GameObject& other) { m_contacts.emplace_back(&other); }

// By handle: `other` is alive, so an entry names it exactly when the handles match, and a crowd
// of contacts is passed over without looking each one up.
bool FootSoldier::releaseContact(const GameObject& other) {
    for (auto it = m_contacts.begin(); it != m_contacts.end(); ++it) {
        if (it->handle() != other.handle()) continue;
        m_contacts.erase(it);
        return true;
    }
    return false;
}

bool FootSoldier::stillTouches(std::initializer_list<std::string_view> tags) {
    std::erase_if(m_contacts, [](const ObjectRef& c) { return !c || !c->activeInHierarchy(); });
    for (const ObjectRef& c : m_contacts)
        for (std::string_view tag : tags)
            if (c->compareTag(tag)) return true;
    return false;
}

void FootSoldier::CheckIfStoodStill() {
    if (move_Speed == 0.0f && !canAttack) move_Speed = kRestartSpeed;
}

void FootSoldier::DealDamage(int damage) {
    if (ZombieAnimation* a = animation()) a->Hurt();
    zombieHealth -= damage;
    if (zombieHealth <= 0) fall();
}

void FootSoldier::fall() {
    zombie_Alive = false;
    if (ZombieAnimation* a = animation()) a->Dead();
    startDeath();
}

// Every hit and every frame of a dead soldier asks for one of these; the first to finish
// deactivates the soldier, which would end all the others, so the death is counted once.
// The later ones could never finish first, so while one waits no other is started: a dead
// soldier on a frozen clock keeps one waiting sequence, not one more each frame.
void FootSoldier::startDeath() {
    if (!world().sequences().isRunning(m_death)) m_death = startSequence(DeactivateZombie());
}

Sequence FootSoldier::DeactivateZombie() {
    co_await wait(kDeathDelay);
    leaveTheField();
}

void FootSoldier::leaveTheField() {
    reportDeath();
    const bool leavesCoin = world().random().range(0, 10) >= 7;
    if (leavesCoin && coinCollectable)
        world().instantiate(*coinCollectable, gameObject().position()).destroyWhenSwitchedOff();
    gameObject().setActive(false);
    // Nothing switches a fallen soldier on again, so every tick its timers have left would
    // find it switched off and do nothing: they are let go, or a long war would go on
    // ticking for all its dead.
    for (const auto& c : gameObject().components()) c->cancelInvoke();
    countDeath();
}

void FootSoldier::ActivateDeadEffect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fxDead.size()) return;
    GameObject* fx = fxDead[static_cast<std::size_t>(index)].get();
    if (!fx) return;
    fx->setActive(true);
    if (ParticleEffect* effect = fx->getComponent<ParticleEffect>()) effect->play();
}

void FootSoldier::PlayStabNoises() {
    if (AudioManager* audio = AudioManager::instance.get())
        audio->playAt(gameObject().position(), &AudioManager::SwishNoises);
}

void FootSoldier::PlayDeadNoise() {
    if (AudioManager* audio = AudioManager::instance.get())
        audio->playAt(gameObject().position(), &AudioManager::playZombieAttackSound);
}

void FootSoldier::ActivateDamagePoint() {
    if (GameObject* point = damage_Collider.get()) point->setActive(true);
}

void FootSoldier::DeactivateDamagePoint() {
    if (GameObject* point = damage_Collider.get()) point->setActive(false);
}

} // namespace palisade
