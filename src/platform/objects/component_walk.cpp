/*
 * Takes components into a per-frame walk through a sorted side list, which is merged into the main
 * list between walks. add() can run while the main list is being iterated, so it touches only the
 * side list; settle() rewrites both, and clears the held mark of whatever it drops.
 */
#include "platform/objects/component_walk_inl.h"

#include <algorithm>
#include <iterator>

namespace palisade {

void ComponentWalk::add(Component& c) {
    if (held(c) || !due(c)) return;
    c.m_walksHeld |= m_bit;
    // One the running walk has already passed waits for the next walk, as it always did.
    if (m_walking && c.m_order < m_cursor) ++m_nextJoined;
    m_joining.insert(std::upper_bound(m_joining.begin(), m_joining.end(), &c, earlier), &c);
}

std::size_t ComponentWalk::settle() {
    if (!m_dirty && m_joining.empty()) return 0;
    const std::size_t looked = m_list.size() + m_joining.size();
    m_steps += looked;
    const auto gone = [this](Component* c) {
        if (due(*c)) return false;
        // Without clearing this walk's bit, add() would refuse the component when it becomes due
        // again.
        c->m_walksHeld &= static_cast<std::uint8_t>(~m_bit);
        return true;
    };
    m_list.erase(std::remove_if(m_list.begin(), m_list.end(), gone), m_list.end());
    m_joining.erase(std::remove_if(m_joining.begin(), m_joining.end(), gone), m_joining.end());
    if (!m_joining.empty()) {
        m_scratch.clear();
        m_scratch.reserve(m_list.size() + m_joining.size());
        std::merge(m_list.begin(), m_list.end(), m_joining.begin(), m_joining.end(), std::back_inserter(m_scratch),
                   earlier);
        m_list.swap(m_scratch);
        m_joining.clear();
    }
    m_dirty = false;
    return looked;
}

} // namespace palisade
