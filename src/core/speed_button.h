#pragma once

#include "platform/objects/component.h"

namespace palisade {

class Text;
template <class T> class ClassBuilder;

// The HUD's fast-forward: runs the battle at twice the pace in the window, by running two
// fixed steps for every one, so nothing plays out differently. Pauses and the tutorial stop
// game time as ever and leave the chosen pace alone; every battle starts at normal pace.
class SpeedButton final : public Component {
public:
    static constexpr int kFast = 2;

    Ref<Text> label; // shows the pace in use: "1x" or "2x"

    void ToggleSpeed();

    void start() override;
    void onDestroy() override;
    static void describe(ClassBuilder<SpeedButton>& c);

private:
    void setRate(int rate);
};

} // namespace palisade
