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

void ZombieAnimation::fire(const std::string& trigger) {
    if (m_animator) m_animator->setTrigger(trigger);
}

void ZombieAnimation::shoot() { fire(TagManager::SHOOT); }
void ZombieAnimation::Move() { fire(TagManager::MOVE); }
void ZombieAnimation::Attack() { fire(TagManager::ATTACK_PARAMETER); }
void ZombieAnimation::Hurt() { fire(TagManager::GET_HURT_PARAMETER); }
void ZombieAnimation::Dead() { fire(TagManager::DEAD_PARAMETER); }

} // namespace palisade
