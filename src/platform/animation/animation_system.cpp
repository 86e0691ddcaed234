#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/time/game_time.h"

namespace palisade {

void AnimationSystem::add(Animator& animator) { m_animators.push_back(&animator); }

void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(m_animators.begin(), m_animators.end(), &animator);
    if (it == m_animators.end()) return;
    if (m_walking) {
        *it = nullptr; // swept after the walk
        m_dirty = true;
    } else {
        m_animators.erase(it);
    }
}

void AnimationSystem::update(float dt) {
    m_walking = true;
    const std::size_t n = m_animators.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = m_animators[i]) a->step(dt);
    m_walking = false;
    if (m_dirty) {
        m_animators.erase(std::remove(m_animators.begin(), m_animators.end(), nullptr), m_animators.end());
        m_dirty = false;
    }
}

} // namespace palisade
