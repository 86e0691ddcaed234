#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Text;
template <class T> class ClassBuilder;

// Says what a HUD counter or button is the first time it matters: when the number it
// watches first changes (or first reaches `atLeast`), a caption shows for a few seconds.
// Once per battle; never while `unlessShown` (a lock over the button) or `notWhileShown`
// (the battle's briefing) is up, nor while the first battle's lessons are. Only one caption
// of the HUD is up at a time: one that comes to matter while another shows waits its turn.
// A battle's end takes down the caption up and lets no other come.
class HudCaption final : public Component {
public:
    Ref<Text> watched;
    int atLeast = -1; // below 0: the first change from the battle's first value
    ObjectRef caption;
    ObjectRef unlessShown;
    ObjectRef notWhileShown;
    float seconds = 4.0f;

    bool said() const { return m_said; }
    bool captionUp() const;

    void start() override;
    void update() override;
    static void describe(ClassBuilder<HudCaption>& c);

private:
    void HideCaption();
    bool watchedNumber(int& out) const;
    bool mustWait() const;

    bool m_said = false;
    bool m_haveFirst = false;
    int m_first = 0;
};

} // namespace palisade
