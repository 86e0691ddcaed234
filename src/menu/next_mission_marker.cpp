/*
 * Finds the first open, unwon mission by walking the completion counters in order, and at start-up
 * switches on the marker object at that place in the list.
 */
#include "menu/next_mission_marker.h"

#include "core/game_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/game_object.h"

namespace palisade {

void NextMissionMarker::describe(ClassBuilder<NextMissionMarker>& c) {
    c.field("markers", &NextMissionMarker::markers);
}

int NextMissionMarker::nextMission(GameManager& progress, int missions) {
    for (int n = 1; n <= missions; ++n) {
        // With mission 1 won and 2 not, n = 2 passes: the counter before it is 1, its own 0.
        const bool open = n == 1 || progress.completedMission(n - 1) >= 1;
        if (open && progress.completedMission(n) < 1) return n;
    }
    return 0;
}

void NextMissionMarker::start() {
    GameManager* progress = GameManager::instance.get();
    if (!progress) return;
    const int next = nextMission(*progress, static_cast<int>(markers.size()));
    if (next == 0) return;
    if (GameObject* marker = markers[static_cast<std::size_t>(next - 1)].get()) marker->setActive(true);
}

} // namespace palisade
