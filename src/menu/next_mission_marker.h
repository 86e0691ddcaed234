#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;
class GameManager;

// Points the player at the mission to play next on the map: the first mission that is open
// (mission 1, or one whose predecessor was won) and not won yet. `markers` holds one hidden
// marker per mission, mission 1 first; at start-up the marker of that mission is shown, and
// none once every mission is won.
class NextMissionMarker final : public Component {
public:
    std::vector<ObjectRef> markers;

    void start() override;
    // The mission to play next, 1 to `missions`, or 0 when all of them are won.
    static int nextMission(GameManager& progress, int missions);
    static void describe(ClassBuilder<NextMissionMarker>& c);
};

} // namespace palisade
