#include "core/battle_tutorial.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "core/troop_table.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

namespace {

// The hand's drag: it rests on the first point, slides to the second, rests there, and starts
// again; a tap bobs on its point.
constexpr float kDragRest = 0.3f;
constexpr float kDragMove = 1.0f;
constexpr float kTapPeriod = 0.8f;
constexpr float kTapHeight = 14.0f;

} // namespace

void BattleTutorial::describe(ClassBuilder<BattleTutorial>& c) {
    c.runsWhileFrozen();
    c.field("hintPanel", &BattleTutorial::hintPanel);
    c.field("hintText", &BattleTutorial::hintText);
    c.field("hintCounter", &BattleTutorial::hintCounter, kMayBeEmpty);
    c.field("nextButton", &BattleTutorial::nextButton);
    c.field("hints", &BattleTutorial::hints);
    c.field("waits", &BattleTutorial::waits);
    c.field("hand", &BattleTutorial::hand, kMayBeEmpty);
    c.field("handFrom", &BattleTutorial::handFrom);
    c.field("handTo", &BattleTutorial::handTo);
    c.field("crosshair", &BattleTutorial::crosshair);
    c.field("beltPrice", &BattleTutorial::beltPrice, 1, 1000);
    c.field("aimDistance", &BattleTutorial::aimDistance, 0.0f, 100.0f);
    c.op("NextHint", &BattleTutorial::NextHint);
    c.op("SkipTutorial", &BattleTutorial::SkipTutorial);
}

void BattleTutorial::awake() { registerFirstInScene(instance, *this); }

void BattleTutorial::onDestroy() {
    // Cleared only if it still refers to this object, so destroying a second tutorial does not
    // unhook the registered one.
    if (instance.get() == this) instance = {};
}

bool BattleTutorial::teaches() const {
    GameManager* progress = GameManager::instance.get();
    return !hints.empty() && !(progress && progress->completedMission(1) >= 1);
}

void BattleTutorial::start() {
    if (!teaches()) {
        m_finished = true;
        if (GameObject* panel = hintPanel.get()) panel->setActive(false);
        if (Image* h = hand.get()) h->gameObject().setActive(false);
        return;
    }
    show(0);
}

BattleTutorial::Wait BattleTutorial::waitOf(int index) const {
    const std::string& w = index < static_cast<int>(waits.size()) ? waits[static_cast<std::size_t>(index)] : "";
    if (w == "aim") return Wait::Aim;
    if (w == "fire") return Wait::Fire;
    if (w == "troop") return Wait::Troop;
    if (w == "ammo") return Wait::Ammo;
    return Wait::Next;
}

void BattleTutorial::show(int index) {
    m_current = index;
    m_shownFor = 0.0f;
    if (GameObject* panel = hintPanel.get()) panel->setActive(true);
    if (Text* text = hintText.get()) text->setText(hints[static_cast<std::size_t>(index)]);
    if (Text* counter = hintCounter.get())
        counter->setText(std::to_string(index + 1) + " / " + std::to_string(hints.size()));
    if (GameObject* next = nextButton.get()) next->setActive(waitOf(index) == Wait::Next);
    if (const GameObject* aim = crosshair.get()) m_crosshairAt = aim->position();
    m_troopsAt = activeWithTag(TagManager::PLAYER_HEALTH_TAG.c_str());
    if (const GameplayController* level = GameplayController::instance.get()) m_apBefore = level->APscore;
    moveHand();
}

int BattleTutorial::activeWithTag(const char* tag) const {
    static std::vector<GameObject*> found;
    world().findAllWithTag(tag, found);
    return static_cast<int>(found.size());
}

// Whether the player has now done what the hint on show asks. A hint asking for AP the player
// has already spent (on these very buttons: troops and belts are all AP buys) is passed over:
// waiting for it would hold the enemy, and so the whole battle, until the next grant, with
// nothing the player could do.
bool BattleTutorial::done(Wait wait) {
    const GameplayController* level = GameplayController::instance.get();
    const auto cannotPay = [level](int price) { return level && level->APscore < price; };
    switch (wait) {
    case Wait::Aim: {
        const GameObject* aim = crosshair.get();
        return aim && distance(aim->position(), m_crosshairAt) >= aimDistance;
    }
    case Wait::Fire:
        return activeWithTag(TagManager::BULLET_TAG.c_str()) > 0 ||
               activeWithTag(TagManager::ROCKET_MISSILE_TAG.c_str()) > 0;
    case Wait::Troop:
        return activeWithTag(TagManager::PLAYER_HEALTH_TAG.c_str()) > m_troopsAt ||
               cannotPay(troopPrice(TroopKind::RedCoat));
    case Wait::Ammo: {
        if (!level) return false;
        // A belt takes its whole price in one frame; troops cost less, grants only add.
        const bool bought = m_apBefore - level->APscore >= beltPrice;
        m_apBefore = level->APscore;
        return bought || cannotPay(beltPrice);
    }
    case Wait::Next: return false;
    }
    return false;
}

void BattleTutorial::update() {
    if (!showing()) return;
    // A battle can end before the lessons do (red coats sent during them break the fence); the
    // hint would then cover the end panel and ask for moves there is no battle left for.
    const GameplayController* level = GameplayController::instance.get();
    if (level && level->battleEnded()) {
        finish();
        return;
    }
    // The pause panel comes first: the hint and its hand wait beneath it, out of sight and
    // out of reach, and come back as they were when the battle resumes.
    const GameObject* pause = level ? level->pausePanel.get() : nullptr;
    const bool paused = pause && pause->activeInHierarchy();
    if (GameObject* panel = hintPanel.get(); panel && panel->activeSelf() == paused) panel->setActive(!paused);
    if (paused) {
        if (Image* h = hand.get()) h->gameObject().setActive(false);
        return;
    }
    m_shownFor += world().time().deltaTime();
    if (done(waitOf(m_current))) {
        if (m_current + 1 < static_cast<int>(hints.size())) show(m_current + 1);
        else finish();
        return;
    }
    moveHand();
}

void BattleTutorial::moveHand() {
    Image* h = hand.get();
    if (!h) return;
    const std::size_t i = static_cast<std::size_t>(m_current);
    const bool drawn = showing() && i < handFrom.size() && i < handTo.size() && handFrom[i].x >= 0.0f;
    h->gameObject().setActive(drawn);
    if (!drawn) return;
    const Vec2 from = handFrom[i], to = handTo[i];
    Vec2 at = from;
    if (from.x == to.x && from.y == to.y) {
        at.y += kTapHeight * 0.5f * (1.0f + std::sin(m_shownFor * 6.2831853f / kTapPeriod));
    } else {
        const float cycle = 2.0f * kDragRest + kDragMove;
        const float t = std::clamp((std::fmod(m_shownFor, cycle) - kDragRest) / kDragMove, 0.0f, 1.0f);
        at = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    }
    h->rect.offset = at;
}

void BattleTutorial::NextHint() {
    // A press that comes when no hint is up is ignored, so endTutorial is not called a second
    // time.
    if (!showing()) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
    // With 3 hints, index 1 leads to show(2); at index 2 the test 3 < 3 fails and the tutorial
    // finishes.
    if (m_current + 1 < static_cast<int>(hints.size())) show(m_current + 1);
    else finish();
}

void BattleTutorial::SkipTutorial() {
    if (!showing()) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
    finish();
}

void BattleTutorial::finish() {
    m_current = -1;
    m_finished = true;
    if (GameObject* panel = hintPanel.get()) panel->setActive(false);
    if (Image* h = hand.get()) h->gameObject().setActive(false);
}

} // namespace palisade
