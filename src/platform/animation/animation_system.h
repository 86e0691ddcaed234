#pragma once

#include <vector>

namespace palisade {

class Animator;

// Steps every playing animator once per frame, after the timed sequences, in the order they
// started playing. An animator knows its place in the list, so a crowd leaving at once costs
// one pass, not one pass each.
class AnimationSystem {
public:
    void add(Animator& animator);
    void remove(Animator& animator);
    void update(float dt);
    std::size_t size() const { return m_live; }

private:
    void compact();

    std::vector<Animator*> m_animators; // null where one was removed, until compacted
    std::size_t m_live = 0;
    bool m_dirty = false;
};

} // namespace palisade
