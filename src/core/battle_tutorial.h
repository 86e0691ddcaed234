#pragma once

#include <string>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Text;
template <class T> class ClassBuilder;

// The first battle's lessons, one hint at a time on a panel, while the battle waits: game
// time stands still from the first hint until the last is read or the lessons are skipped.
// A player who has won the first mission sees none of it.
class BattleTutorial final : public Component {
public:
    static inline Ref<BattleTutorial> instance;

    ObjectRef hintPanel; // shown while a hint is up; takes every press inside it
    Ref<Text> hintText;
    Ref<Text> hintCounter; // "2 / 5"; may be absent
    std::vector<std::string> hints;

    // The hint after the one shown; past the last, the battle goes on.
    void NextHint();
    // Drops the hints left; the battle goes on.
    void SkipTutorial();

    bool showing() const { return m_current >= 0; }
    int currentHint() const { return m_current; }

    void awake() override;
    void start() override;
    void onDestroy() override;
    static void describe(ClassBuilder<BattleTutorial>& c);

private:
    void show(int index);
    void finish();

    int m_current = -1;
};

} // namespace palisade
