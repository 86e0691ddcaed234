#pragma once

#include <cstdint>
#include <vector>

namespace palisade {

class Component;

// The components one per-frame hook is called on, in the order they joined the world. Only
// components that are due (started, enabled, on an active object and not destroyed) are
// held, so the fallen of a long battle cost the walk nothing. A component that becomes due
// during a walk is still visited in it when it comes after the one being visited, exactly
// as if it had never left the list; one that stops being due is passed over at once and
// dropped before the next walk. The world owns the walk; the walk borrows the components.
class ComponentWalk {
public:
    // `bit` tells this walk's mark on a component apart from the other walks' marks.
    explicit ComponentWalk(std::uint8_t bit) : m_bit(bit) {}

    static bool due(const Component& c);
    // Takes in a component that may have become due; one already held is not taken twice.
    void add(Component& c);
    // A component held may have stopped being due: the next settle looks for it.
    void changed() { m_dirty = true; }
    // Drops what is no longer due and files in what joined, in order; the entries it looked
    // at. Never during a walk.
    std::size_t settle();

    // Calls `visit` on every component due, in order (defined in component_walk_inl.h).
    template <class Visit> void walk(Visit visit);

    // Components held (some may have stopped being due since the last settle).
    std::size_t size() const { return m_list.size() + m_joining.size(); }
    // Entries looked at by the walks and settles so far: the work they did, for tests and
    // benchmarks.
    std::uint64_t steps() const { return m_steps; }

private:
    static bool earlier(const Component* a, const Component* b);
    bool held(const Component& c) const;
    // Visits, in order, the components that joined during this walk and fall before `order`.
    template <class Visit> void visitJoinedBefore(std::uint64_t order, Visit& visit);

    std::uint8_t m_bit;
    std::vector<Component*> m_list; // by Component::m_order
    std::vector<Component*> m_joining; // taken in since the last settle, by m_order
    std::vector<Component*> m_scratch;
    // Where a running walk is: the order of the last component it passed, and the first of
    // those that joined during it still to come.
    std::uint64_t m_cursor = 0;
    std::size_t m_nextJoined = 0;
    bool m_walking = false;
    bool m_dirty = false;
    std::uint64_t m_steps = 0;
};

} // namespace palisade
