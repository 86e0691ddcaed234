#pragma once

#include "platform/graphics/color.h"
#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Draws one sprite of the atlas at its object's place; higher sorting orders draw on top.
// A negative x scale on the object mirrors it.
class SpriteRenderer final : public Component {
public:
    SpriteName sprite;
    int sortingOrder = 0;
    Color color;

    static void describe(ClassBuilder<SpriteRenderer>& c);
};

} // namespace palisade
