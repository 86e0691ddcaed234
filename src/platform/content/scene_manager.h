#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace palisade {

class ObjectTemplate;

// How a scene was loaded; the game only ever replaces the whole scene.
enum class LoadSceneMode { Single };

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
};

// The scenes of the build list and which one is running. A load asked for during a frame
// happens between frames, after deferred destruction; listeners hear of it once the new
// scene's objects exist and have run their awake and onEnable hooks.
class SceneManager {
public:
    struct Entry {
        std::string name; // the scene itself comes from the content when it is loaded
    };
    using Listener = std::function<void(const SceneInfo&, LoadSceneMode)>;
    using ListenerId = std::uint32_t;

    explicit SceneManager(std::vector<Entry> buildList) : m_buildList(std::move(buildList)) {}

    int sceneCount() const { return static_cast<int>(m_buildList.size()); }
    const Entry* entry(int buildIndex) const;
    // Index of the scene with that name, or -1.
    int indexOf(std::string_view name) const;

    // Asks for the scene at `buildIndex` to replace the running one between frames. An index
    // outside the build list is refused with false (and nothing changes).
    bool load(int buildIndex);
    bool hasPendingLoad() const { return m_pending >= 0; }
    int takePendingLoad();

    const SceneInfo& active() const { return m_active; }
    void setActive(int buildIndex);

    ListenerId addLoadedListener(Listener listener);
    void removeLoadedListener(ListenerId id);
    void notifyLoaded();

private:
    std::vector<Entry> m_buildList;
    SceneInfo m_active;
    int m_pending = -1;
    std::vector<std::pair<ListenerId, Listener>> m_listeners;
    ListenerId m_nextListener = 1;
};

} // namespace palisade
