/*
 * Fills a text label at start-up with the briefing of the mission NextMissionMarker picks, or with
 * the closing text when that gives 0.
 */
#include "menu/map_briefing.h"

#include "core/game_manager.h"
#include "menu/next_mission_marker.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void MapBriefing::describe(ClassBuilder<MapBriefing>& c) {
    c.field("label", &MapBriefing::label);
    c.field("briefings", &MapBriefing::briefings);
    c.field("allWon", &MapBriefing::allWon);
}

// The same mission the map's marker points at.
void MapBriefing::start() {
    Text* text = label.get();
    GameManager* progress = GameManager::instance.get();
    if (!text || !progress) return;
    // The list's size bounds the search, so next - 1 stays within it; an empty list gives 0.
    const int next = NextMissionMarker::nextMission(*progress, static_cast<int>(briefings.size()));
    if (next >= 1) text->setText("Next: " + briefings[static_cast<std::size_t>(next - 1)]);
    else text->setText(allWon);
}

} // namespace palisade
