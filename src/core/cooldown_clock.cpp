/*
 * Redraws the remaining cooldown each frame from the moment the object was last enabled. Nothing
 * is counted down: the time left is worked out afresh from the clock.
 */
#include "core/cooldown_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

void CooldownClock::describe(ClassBuilder<CooldownClock>& c) {
    // The lower bound keeps show() from dividing by zero.
    c.field("seconds", &CooldownClock::seconds, 0.01f, 60.0f);
    c.field("wipe", &CooldownClock::wipe);
    c.field("label", &CooldownClock::label);
}

void CooldownClock::onEnable() {
    m_shownAt = world().time().now();
    // Drawn at once, so the previous run's last values do not linger.
    show();
}

void CooldownClock::update() { show(); }

void CooldownClock::show() {
    // With seconds at 1 and 0.25 s gone, 0.75 is left: the wipe is filled to 0.75 and the label
    // reads "0.8s".
    const float left = std::max(0.0f, seconds - static_cast<float>(world().time().now() - m_shownAt));
    if (Image* w = wipe.get()) w->setFillAmount(left / seconds);
    if (Text* t = label.get()) {
        // Rounded up: the button opens as the count reaches 0.0s, never while it still shows time.
        char text[16];
        std::snprintf(text, sizeof text, "%.1fs", std::ceil(left * 10.0f) / 10.0f);
        t->setText(text);
    }
}

} // namespace palisade
