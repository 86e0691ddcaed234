#include "platform/sprite_renderer.h"

#include "platform/class_builder.h"

namespace palisade {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("sortingOrder", &SpriteRenderer::sortingOrder);
    c.field("color", &SpriteRenderer::color);
}

} // namespace palisade
