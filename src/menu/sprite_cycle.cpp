/*
 * Picks the Image's frame from the world clock on each update and keeps no counter of its own, so
 * cycles with equal settings stay in step.
 */
#include "menu/sprite_cycle.h"

#include <cmath>

#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

void SpriteCycle::describe(ClassBuilder<SpriteCycle>& c) {
    c.field("frames", &SpriteCycle::frames);
    c.field("frameSeconds", &SpriteCycle::frameSeconds, 0.01f, 10.0f);
    c.field("phase", &SpriteCycle::phase);
}

void SpriteCycle::update() {
    Image* image = gameObject().getComponent<Image>();
    if (!image || frames.empty()) return;
    const double step = std::floor((world().time().now() + phase) / frameSeconds);
    const auto n = static_cast<double>(frames.size());
    // Flooring wraps a negative step too: step -1 of 4 frames gives 3.
    image->sprite = frames[static_cast<std::size_t>(step - n * std::floor(step / n))];
}

} // namespace palisade
