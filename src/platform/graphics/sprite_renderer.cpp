/*
 * Registers the renderer's three public members under the names content uses, so scene data can
 * set them.
 */
#include "platform/graphics/sprite_renderer.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("sortingOrder", &SpriteRenderer::sortingOrder);
    c.field("color", &SpriteRenderer::color);
}

} // namespace palisade
