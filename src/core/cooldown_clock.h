#pragma once

#include "platform/objects/component.h"

namespace palisade {

class Image;
class Text;
template <class T> class ClassBuilder;

// The face of a troop button that is cooling down: from the moment its object is shown, a
// wipe that drains away and the seconds left, counted in game time as the cooldown is. It
// reads as waiting, never as too dear.
class CooldownClock final : public Component {
public:
    float seconds = 1.0f;
    Ref<Image> wipe; // filled to the share of the cooldown still to run
    Ref<Text> label; // "0.6s"

    void onEnable() override;
    void update() override;
    static void describe(ClassBuilder<CooldownClock>& c);

private:
    void show();
    double m_shownAt = 0.0;
};

} // namespace palisade
