/*
 * Keeps the build list, the running scene's details, one waiting load request and the load
 * listeners. load only records an index; whoever calls takePendingLoad does the actual swap.
 * setActive has to come before notifyLoaded, because listeners are handed whatever m_active holds
 * at that moment.
 */
#include "platform/content/scene_manager.h"

#include <algorithm>

namespace palisade {

const SceneManager::Entry* SceneManager::entry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return nullptr;
    return &m_buildList[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::indexOf(std::string_view name) const {
    for (int i = 0; i < sceneCount(); ++i)
        if (m_buildList[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

bool SceneManager::load(int buildIndex) {
    if (!entry(buildIndex)) return false;
    // One slot holds the request, so a later valid one in the same frame replaces it, while a
    // refused one leaves it standing.
    m_pending = buildIndex;
    return true;
}

int SceneManager::takePendingLoad() {
    int index = m_pending;
    m_pending = -1;
    return index;
}

void SceneManager::setActive(int buildIndex) {
    m_active.buildIndex = buildIndex;
    // An index outside the list is still stored, but with an empty name.
    const Entry* e = entry(buildIndex);
    m_active.name = e ? e->name : std::string();
}

SceneManager::ListenerId SceneManager::addLoadedListener(Listener listener) {
    ListenerId id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeLoadedListener(ListenerId id) {
    m_listeners.erase(
        std::remove_if(m_listeners.begin(), m_listeners.end(), [id](const auto& entry) { return entry.first == id; }),
        m_listeners.end());
}

void SceneManager::notifyLoaded() {
    // A listener may add or remove listeners; call the ones registered when the load finished.
    auto listeners = m_listeners;
    for (auto& [id, listener] : listeners) {
        // An earlier listener in this walk may have removed this one, so the live list is searched
        // before each call. One added during the walk is first called at the next load.
        bool stillThere =
            std::any_of(m_listeners.begin(), m_listeners.end(), [id = id](const auto& e) { return e.first == id; });
        if (stillThere) listener(m_active, LoadSceneMode::Single);
    }
}

} // namespace palisade
