#pragma once

#include <vector>

namespace palisade {

class Animator;

// Steps every playing animator once per frame, after the timed sequences.
class AnimationSystem {
public:
    void add(Animator& animator);
    void remove(Animator& animator);
    void update(float dt);
    std::size_t size() const { return m_animators.size(); }

private:
    std::vector<Animator*> m_animators;
    bool m_walking = false;
    bool m_dirty = false;
};

} // namespace palisade
