#pragma once

#include <vector>

#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Plays a loop of frames on its object's Image, as the battlefield's animations do on sprites:
// the title's soldiers mark time with it. `phase` keeps a line of them out of step.
class SpriteCycle final : public Component {
public:
    std::vector<SpriteName> frames;
    float frameSeconds = 0.15f;
    float phase = 0.0f; // seconds ahead of the others

    void update() override;
    static void describe(ClassBuilder<SpriteCycle>& c);
};

} // namespace palisade
