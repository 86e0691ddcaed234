#pragma once

#include <set>
#include <string>
#include <string_view>

namespace palisade {

// Presses and releases of named buttons (and keys), latched once a frame: what went down or
// up between two frames is that frame's edge, and a button counts as held from the frame of
// its press until the frame of its release.
template <class Key> class Edges {
public:
    void press(const Key& key) { m_downNext.insert(key); }
    void release(const Key& key) { m_upNext.insert(key); }

    // Drops a press with no release edge, as if it had never been made.
    void forget(const Key& key) {
        m_downNext.erase(key);
        m_upNext.erase(key);
        m_held.erase(key);
    }

    // Called at the start of a frame.
    void latch() {
        m_down.swap(m_downNext);
        m_downNext.clear();
        m_up.swap(m_upNext);
        m_upNext.clear();
        for (const Key& key : m_down) m_held.insert(key);
        for (const Key& key : m_up) m_held.erase(key);
    }

    template <class K> bool down(const K& key) const { return m_down.find(key) != m_down.end(); }
    template <class K> bool up(const K& key) const { return m_up.find(key) != m_up.end(); }
    template <class K> bool held(const K& key) const { return m_held.find(key) != m_held.end(); }
    const std::set<Key, std::less<>>& downs() const { return m_down; }

private:
    std::set<Key, std::less<>> m_downNext, m_upNext, m_down, m_up, m_held;
};

using ButtonEdges = Edges<std::string>;
using KeyEdges = Edges<int>;

} // namespace palisade
