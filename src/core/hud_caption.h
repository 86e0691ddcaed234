#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Text;
template <class T> class ClassBuilder;

// Says what a HUD counter or button is the first time it matters: when the number it
// watches first changes (or first reaches `atLeast`), a caption shows for a few seconds.
// Once per battle; never while `unlessShown` (a lock over the button) is up.
class HudCaption final : public Component {
public:
    Ref<Text> watched;
    int atLeast = -1; // below 0: the first change from the battle's first value
    ObjectRef caption;
    ObjectRef unlessShown;
    float seconds = 4.0f;

    bool said() const { return m_said; }

    void start() override;
    void update() override;
    static void describe(ClassBuilder<HudCaption>& c);

private:
    void HideCaption();
    bool watchedNumber(int& out) const;

    bool m_said = false;
    bool m_haveFirst = false;
    int m_first = 0;
};

} // namespace palisade
