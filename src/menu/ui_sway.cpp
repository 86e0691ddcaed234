/*
 * Swings an Image or Text about its starting offset on a sine of the world clock. start saves that
 * offset and update adds to it afresh each time, so rounding never builds up.
 */
#include "menu/ui_sway.h"

#include <cmath>

#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

namespace {

// An object with both moves its Image.
RectPlacement* placementOf(GameObject& o) {
    if (Image* image = o.getComponent<Image>()) return &image->rect;
    if (Text* text = o.getComponent<Text>()) return &text->rect;
    return nullptr;
}

} // namespace

void UiSway::describe(ClassBuilder<UiSway>& c) {
    c.field("reach", &UiSway::reach);
    c.field("period", &UiSway::period, 0.1f, 60.0f);
    c.field("phase", &UiSway::phase);
}

void UiSway::start() {
    if (const RectPlacement* r = placementOf(gameObject())) m_home = r->offset;
}

void UiSway::update() {
    RectPlacement* r = placementOf(gameObject());
    if (!r) return;
    constexpr double kTurn = 6.283185307179586;
    // With period 2 and phase 0 the sine peaks at 0.5 seconds, where a reach of 4 gives 4 pixels.
    const auto s = static_cast<float>(std::sin(kTurn * (world().time().now() / period + phase)));
    // Whole pixels, so that the pixel art keeps its edges.
    r->offset = {m_home.x + std::round(reach.x * s), m_home.y + std::round(reach.y * s)};
}

} // namespace palisade
