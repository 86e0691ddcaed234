#pragma once

// The inline and template members of ComponentWalk, for the world and the walk itself: they
// read Component's private state, so only the files that walk need Component's definition.
#include <cstdint>

#include "platform/objects/component.h"
#include "platform/objects/component_walk.h"

namespace palisade {

inline bool ComponentWalk::due(const Component& c) {
    return c.m_started && !c.m_destroyed && c.m_enabled && c.m_object->activeInHierarchy();
}

inline bool ComponentWalk::earlier(const Component* a, const Component* b) { return a->m_order < b->m_order; }

inline bool ComponentWalk::held(const Component& c) const { return (c.m_walksHeld & m_bit) != 0; }

template <class Visit> void ComponentWalk::walk(Visit visit) {
    settle();
    m_walking = true;
    m_cursor = 0;
    m_nextJoined = 0;
    const std::size_t n = m_list.size();
    m_steps += n;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_list[i];
        if (m_nextJoined < m_joining.size()) visitJoinedBefore(c->m_order, visit);
        m_cursor = c->m_order;
        if (due(*c)) visit(*c);
    }
    visitJoinedBefore(UINT64_MAX, visit);
    m_walking = false;
}

template <class Visit> void ComponentWalk::visitJoinedBefore(std::uint64_t order, Visit& visit) {
    // By index: a visit may take in more, which add() files around the one to come next.
    while (m_nextJoined < m_joining.size() && m_joining[m_nextJoined]->m_order < order) {
        Component* c = m_joining[m_nextJoined++];
        ++m_steps;
        m_cursor = c->m_order;
        if (due(*c)) visit(*c);
    }
}

} // namespace palisade
