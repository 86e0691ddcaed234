#include "core/hud_caption.h"

#include <cstdlib>

#include "core/battle_tutorial.h"
#include "core/gameplay_controller.h"

#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void HudCaption::describe(ClassBuilder<HudCaption>& c) {
    c.runsWhileFrozen();
    c.field("watched", &HudCaption::watched);
    c.field("atLeast", &HudCaption::atLeast, -1, 1000000);
    c.field("caption", &HudCaption::caption);
    c.field("unlessShown", &HudCaption::unlessShown, kMayBeEmpty);
    c.field("notWhileShown", &HudCaption::notWhileShown, kMayBeEmpty);
    c.field("seconds", &HudCaption::seconds, 0.1f, 600.0f);
    // Named only so the delayed call can reach it.
    c.op("HideCaption", &HudCaption::HideCaption);
}

void HudCaption::start() {
    if (GameObject* c = caption.get()) c->setActive(false);
}

// Accepts only text that is a whole decimal number to its last character: "12" gives 12, while "12
// AP" or an empty text returns false and leaves out untouched.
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
    // The end panel is what the player reads now. A caption up when the battle ended would stay
    // beside it for good, since it goes on game time, which has stopped; and none comes up.
    if (const GameplayController* level = GameplayController::instance.get(); level && level->battleEnded()) {
        if (captionUp()) HideCaption();
        return;
    }
    if (m_said) return;
    int value = 0;
    if (!watchedNumber(value)) return;
    if (!m_haveFirst) {
        m_haveFirst = true;
        m_first = value;
    }
    const bool matters = atLeast >= 0 ? value >= atLeast : value != m_first;
    if (!matters) return;
    if (mustWait()) return;
    m_said = true;
    if (GameObject* c = caption.get()) c->setActive(true);
    invoke("HideCaption", seconds);
}

bool HudCaption::captionUp() const {
    const GameObject* c = caption.get();
    return c && c->activeInHierarchy();
}

bool HudCaption::mustWait() const {
    for (const GameObject* o : {unlessShown.get(), notWhileShown.get()})
        if (o && o->activeInHierarchy()) return true;
    const BattleTutorial* tutorial = BattleTutorial::instance.get();
    if (tutorial && tutorial->showing()) return true;
    // Captions of one HUD are siblings; a second one up at once would cover the first.
    const GameObject* hud = gameObject().parent();
    if (!hud) return false;
    for (const GameObject* sibling : hud->children()) {
        const HudCaption* other = sibling->getComponent<HudCaption>();
        if (other && other != this && other->captionUp()) return true;
    }
    return false;
}

void HudCaption::HideCaption() {
    if (GameObject* c = caption.get()) c->setActive(false);
}

} // namespace palisade
