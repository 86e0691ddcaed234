#pragma once

#include <string>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Text;
template <class T> class ClassBuilder;

// The battle's name and its one line of briefing, shown over the field as it begins and
// taken away after a while of game time (so a pause keeps it up). While the first battle's
// lessons are up it waits unseen, so it never shows through behind their panel.
class Briefing final : public Component {
public:
    std::string missionName;
    std::string line;
    Ref<Text> nameLabel;
    Ref<Text> lineLabel;
    float seconds = 6.0f;

    void start() override;
    void update() override;
    static void describe(ClassBuilder<Briefing>& c);

private:
    void HideBriefing();
    void setVisible(bool visible);

    bool m_counting = false;
};

} // namespace palisade
