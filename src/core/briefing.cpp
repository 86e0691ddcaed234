#include "core/briefing.h"

#include "core/battle_tutorial.h"
#include "core/gameplay_controller.h"

#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"

namespace palisade {

void Briefing::describe(ClassBuilder<Briefing>& c) {
    c.runsWhileFrozen();
    c.field("missionName", &Briefing::missionName);
    c.field("line", &Briefing::line);
    c.field("nameLabel", &Briefing::nameLabel);
    c.field("lineLabel", &Briefing::lineLabel);
    c.field("seconds", &Briefing::seconds, 0.1f, 600.0f);
    // Named only so the delayed call can reach it.
    c.op("HideBriefing", &Briefing::HideBriefing);
}

void Briefing::start() {
    if (missionName.empty() && line.empty()) {
        HideBriefing();
        return;
    }
    if (Text* t = nameLabel.get()) t->setText(missionName);
    if (Text* t = lineLabel.get()) t->setText(line);
}

void Briefing::update() {
    // A battle over before its briefing was read (the first one can be won during its
    // lessons) has nothing left to brief: the end panel is what the player reads now.
    if (const GameplayController* level = GameplayController::instance.get(); level && level->battleEnded()) {
        HideBriefing();
        return;
    }
    if (m_counting) return;
    const BattleTutorial* tutorial = BattleTutorial::instance.get();
    const bool waiting = tutorial && tutorial->showing();
    setVisible(!waiting);
    if (waiting) return;
    m_counting = true;
    invoke("HideBriefing", seconds);
}

void Briefing::setVisible(bool visible) {
    if (Image* panel = gameObject().getComponent<Image>()) panel->setEnabled(visible);
    if (Text* t = nameLabel.get()) t->setEnabled(visible);
    if (Text* t = lineLabel.get()) t->setEnabled(visible);
}

void Briefing::HideBriefing() { gameObject().setActive(false); }

} // namespace palisade
