#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Moves its object's Image or Text gently to and fro about where the layout put it: a flag in
// the wind, a line of men swaying as it marches.
class UiSway final : public Component {
public:
    Vec2 reach{0.0f, 4.0f}; // canvas pixels either way
    float period = 2.0f; // seconds for a whole swing
    float phase = 0.0f; // of a swing, 0 to 1

    void start() override;
    void update() override;
    static void describe(ClassBuilder<UiSway>& c);

private:
    Vec2 m_home;
};

} // namespace palisade
