#pragma once

#include <string>
#include <vector>

#include "platform/objects/component.h"

namespace palisade {

class Text;
template <class T> class ClassBuilder;

// The map's word on the mission to play next: its name and its one line of briefing, the
// same the battle opens with.
class MapBriefing final : public Component {
public:
    Ref<Text> label;
    std::vector<std::string> briefings; // mission 1 first
    std::string allWon;

    void start() override;
    static void describe(ClassBuilder<MapBriefing>& c);
};

} // namespace palisade
