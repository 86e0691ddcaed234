#include "core/hud_caption.h"

#include <cstdlib>

#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void HudCaption::describe(ClassBuilder<HudCaption>& c) {
    c.field("watched", &HudCaption::watched);
    c.field("atLeast", &HudCaption::atLeast, -1, 1000000);
    c.field("caption", &HudCaption::caption);
    c.field("unlessShown", &HudCaption::unlessShown);
    c.field("seconds", &HudCaption::seconds, 0.1f, 600.0f);
    // Named only so the delayed call can reach it.
    c.op("HideCaption", &HudCaption::HideCaption);
}

void HudCaption::start() {
    if (GameObject* c = caption.get()) c->setActive(false);
}

bool HudCaption::watchedNumber(int& out) const {
    const Text* text = watched.get();
    if (!text || text->text.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text->text.c_str(), &end, 10);
    if (!end || *end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}

void HudCaption::update() {
    if (m_said) return;
    int value = 0;
    if (!watchedNumber(value)) return;
    if (!m_haveFirst) {
        m_haveFirst = true;
        m_first = value;
    }
    const bool matters = atLeast >= 0 ? value >= atLeast : value != m_first;
    if (!matters) return;
    const GameObject* lock = unlessShown.get();
    if (lock && lock->activeInHierarchy()) return;
    m_said = true;
    if (GameObject* c = caption.get()) c->setActive(true);
    invoke("HideCaption", seconds);
}

void HudCaption::HideCaption() {
    if (GameObject* c = caption.get()) c->setActive(false);
}

} // namespace palisade
