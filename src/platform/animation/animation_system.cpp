#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/time/game_time.h"

namespace palisade {

void AnimationSystem::add(Animator& animator) {
    animator.m_systemIndex = m_animators.size();
    m_animators.push_back(&animator);
    ++m_live;
}

void AnimationSystem::remove(Animator& animator) {
    const std::size_t i = animator.m_systemIndex;
    if (i >= m_animators.size() || m_animators[i] != &animator) return;
    m_animators[i] = nullptr; // swept after the walk, or by the next one
    --m_live;
    m_dirty = true;
}

void AnimationSystem::compact() {
    if (!m_dirty) return;
    std::size_t kept = 0;
    for (Animator* a : m_animators) {
        if (!a) continue;
        a->m_systemIndex = kept;
        m_animators[kept++] = a;
    }
    m_animators.resize(kept);
    m_dirty = false;
}

void AnimationSystem::update(float dt) {
    compact();
    // Animators that start playing during the walk wait for the next frame.
    const std::size_t n = m_animators.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = m_animators[i]) a->step(dt);
    compact();
}

} // namespace palisade
