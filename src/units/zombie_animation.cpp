/*
 * Turns five named operations into animator triggers through fire, which keeps each looked-up
 * index in m_trigger. Until awake has found an Animator on the same object, firing does nothing
 * and attackTrigger returns an empty place.
 */
#include "units/zombie_animation.h"

#include "core/tag_manager.h"
#include "platform/animation/animator.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void ZombieAnimation::describe(ClassBuilder<ZombieAnimation>& c) {
    c.op("shoot", &ZombieAnimation::shoot);
    c.op("Move", &ZombieAnimation::Move);
    c.op("Attack", &ZombieAnimation::Attack);
    c.op("Hurt", &ZombieAnimation::Hurt);
    c.op("Dead", &ZombieAnimation::Dead);
}

void ZombieAnimation::awake() { m_animator = gameObject().getComponent<Animator>(); }

void ZombieAnimation::fire(Trigger which, const std::string& name) {
    if (!m_animator) return;
    int& index = m_trigger[which];
    // -2 marks a slot not yet resolved; any other result is kept, so the name is not looked up
    // again.
    if (index == -2) index = m_animator->triggerIndex(name);
    m_animator->setTrigger(index);
}

ZombieAnimation::TriggerPlace ZombieAnimation::attackTrigger() {
    if (!m_animator) return {};
    int& index = m_trigger[kAttack];
    if (index == -2) index = m_animator->triggerIndex(TagManager::ATTACK_PARAMETER);
    // A lookup that still gives -2 returns an empty place and leaves the slot unresolved, so the
    // next call tries again.
    return index == -2 ? TriggerPlace{} : TriggerPlace{m_animator, index};
}

void ZombieAnimation::shoot() { fire(kShoot, TagManager::SHOOT); }
void ZombieAnimation::Move() { fire(kMove, TagManager::MOVE); }
void ZombieAnimation::Attack() { fire(kAttack, TagManager::ATTACK_PARAMETER); }
void ZombieAnimation::Hurt() { fire(kHurt, TagManager::GET_HURT_PARAMETER); }
void ZombieAnimation::Dead() { fire(kDead, TagManager::DEAD_PARAMETER); }

} // namespace palisade
