#include "app/bot_player.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/ui.h"
#include "platform/objects/binding.h"
#include "platform/objects/component_type.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"
#include "player/button_controller.h"
#include "player/melee_weapon_damage.h"
#include "player/player_input_controller.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"
#include "units/ranged_unit.h"
#include "units/suicide_bomber.h"
#include "units/zombie_controller.h"

namespace palisade {

namespace {

constexpr const char* kShoot = "Shoot";
constexpr const char* kBayonet = "Ammo";
constexpr const char* kAmmoButton = "AmmoButton";
constexpr float kShotSpeed = 60.0f; // the player's shots, bullets and rockets alike
constexpr float kFieldRightEdge = 10.0f; // what the camera shows
constexpr double kPurchaseGap = 2.0;
// A dearer troop goes out only with this much AP to spare, so red coats never wait for AP.
constexpr int kDearTroopMargin = 20;
constexpr double kRechargeGap = 0.5;
constexpr double kStabGap = 0.6;
// A powder keg running at the fence, and a gun that shoots our men down, are dealt with
// before the men nearer the fence: this is how much nearer each counts.
constexpr float kBomberUrgency = 6.0f;
constexpr float kGunUrgency = 3.0f;
// A novice: slow to react between shots, wide of the mark, no lead, and a buyer of the
// cheapest troop now and then rather than the strongest as soon as AP allows.
constexpr double kNoviceReactionMin = 0.5;
constexpr double kNoviceReactionMax = 1.5;
constexpr float kNoviceAimSpreadX = 1.4f;
constexpr float kNoviceAimSpreadY = 0.7f;
constexpr double kNovicePurchaseGap = 0.25;
constexpr double kNoviceStabGap = 1.5;

// The HUD's troop buttons, dearest first.
struct TroopButton {
    const char* button;
    const char* cooldown;
    const char* lock; // null: never locked
    int cost;
};
constexpr TroopButton kTroops[] = {
    {"GatlingButton", "GatlingCooldown", "GatlingLock", 25},
    {"ArmouredButton", "ArmouredCooldown", "ArmouredLock", 15},
    {"CannoneerButton", "CannoneerCooldown", "CannoneerLock", 12},
    {"BomberButton", "BomberCooldown", "BoomerLock", 12},
    {"RedCoatButton", "RedCoatCooldown", nullptr, 2},
};

double now(const World& world) { return world.time().now(); }

float urgencyOf(const GameObject& unit) {
    if (unit.getComponent<SuicideBomber>()) return kBomberUrgency;
    if (unit.getComponent<RangedUnit>()) return kGunUrgency;
    return 0.0f;
}

} // namespace

BotPlayer::BotPlayer(World& world, ScriptedInput& input, BotStyle style)
    : m_world(world), m_input(input), m_style(style), m_hand(style.seed) {}

float BotPlayer::wobble(float reach) { return std::uniform_real_distribution<float>(-reach, reach)(m_hand); }

void BotPlayer::act() {
    const GameplayController* level = GameplayController::instance.get();
    if (!level) return;
    // The end panels are up while the level sets itself up; the battle is on once they are gone.
    const bool won = level->VictoryPanel && level->VictoryPanel->activeInHierarchy();
    const bool lost = level->gameOverPanel && level->gameOverPanel->activeInHierarchy();
    if (!m_battleSeen) {
        m_battleSeen = !won && !lost;
        if (!m_battleSeen) return;
    }
    if (won) {
        if (m_pressed) release();
        recordVictory();
        return;
    }
    if (lost) return;
    // A hint of the first battle's tutorial is read and put away, as a player would.
    if (click("NextButton")) return;
    const Gun gun = gunInHand();
    const Target target = nearestEnemy();
    if (m_style.shots) {
        keepAmmunition(gun);
        shoot(target, gun);
        stab(target);
    }
    if (m_style.troops) buyTroops(gun);
}

// The living enemy nearest the player's fence, bombers first, with the lead its march needs.
BotPlayer::Target BotPlayer::nearestEnemy() const {
    static std::vector<GameObject*> volumes;
    m_world.findAllWithTag(TagManager::ZOMBIE_HEALTH_TAG, volumes);
    Target best;
    float bestScore = 0.0f;
    for (GameObject* v : volumes) {
        const ZombieController* unit = v->root()->getComponent<ZombieController>();
        if (!unit || !unit->zombie_Alive || unit->zombieHealth <= 0) continue;
        const Vec3 p = v->position();
        if (p.x > kFieldRightEdge) continue;
        const float score = p.x - (novice() ? 0.0f : urgencyOf(*v->root()));
        if (best.volume && score >= bestScore) continue;
        best.volume = v;
        best.aim = p;
        bestScore = score;
    }
    if (!best.volume || novice()) return best;
    const ZombieController* unit = best.volume->root()->getComponent<ZombieController>();
    const GameObject* goal = unit->targetTransform.get();
    if (goal && unit->move_Speed > 0.0f) {
        const Vec3 to = goal->position() - best.volume->root()->position();
        const float d = length(to);
        const GameObject* player = m_world.findWithTag(TagManager::PLAYER_TAG);
        const float flight = player ? distance(best.aim, player->position()) / kShotSpeed : 0.0f;
        if (d > 0.0f) best.aim = best.aim + to * (unit->move_Speed * flight / d);
    }
    return best;
}

BotPlayer::Gun BotPlayer::gunInHand() const {
    Gun gun;
    const GameObject* player = m_world.findWithTag(TagManager::PLAYER_TAG);
    if (!player) return gun;
    const WeaponManager* manager = player->getComponent<WeaponManager>();
    const PlayerInputController* input = player->getComponent<PlayerInputController>();
    const WeaponController* weapon = manager ? manager->currentWeapon() : nullptr;
    if (!weapon || !input) return gun;
    gun.holdToFire = manager->currentTypeControl() == TypeControlAttack::Hold;
    gun.fireRate = weapon->defaultConfing.fireRate;
    gun.magazine = hudNumber(WeaponController::kMagazineLabel, weapon->currentBullet);
    gun.belt = hudNumber(WeaponController::kBeltLabel, weapon->beltMax);
    gun.ready = input->canShoot && !weapon->isReloading();
    return gun;
}

// A number as the HUD shows it; `fallback` while the label is missing or not yet written.
int BotPlayer::hudNumber(const char* label, int fallback) const {
    const GameObject* o = m_world.find(label);
    const Text* text = o ? o->getComponent<Text>() : nullptr;
    if (!text || text->text.empty()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text->text.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(value) : fallback;
}

bool BotPlayer::shown(const char* name) const { return m_world.find(name) != nullptr; }

Button* BotPlayer::button(const char* name) const {
    GameObject* o = m_world.find(name);
    return o ? o->getComponent<Button>() : nullptr;
}

bool BotPlayer::click(const char* name) {
    Button* b = button(name);
    if (!b || !b->interactable) return false;
    b->click();
    return true;
}

void BotPlayer::pointAt(Vec3 world) {
    const Camera* camera = m_world.findObjectOfType<Camera>();
    if (camera) m_input.setPointer(camera->worldToScreenPoint(world));
}

void BotPlayer::press() {
    m_input.setPointerHeld(true);
    m_input.pressButton(kShoot);
    m_pressed = true;
}

void BotPlayer::release() {
    m_input.setPointerHeld(false);
    m_input.releaseButton(kShoot);
    m_pressed = false;
    m_lastRelease = now(m_world);
    ++m_stats.shots;
}

// A press drags onto the target and fires on its release; a hold-to-fire gun stays pressed
// while there is something to hit and rounds to hit it with.
void BotPlayer::shoot(const Target& target, const Gun& gun) {
    if (m_pressed) {
        if (target.volume && !novice()) pointAt(target.aim);
        const bool keepFiring = gun.holdToFire && target.volume && gun.ready && gun.magazine > 0;
        if (keepFiring) {
            ++m_stats.shots;
            return;
        }
        release();
        return;
    }
    if (!target.volume || !gun.ready) return;
    if (gun.magazine < 1 && gun.belt < 1) return; // nothing to fire and nothing to reload from
    const double pace = gun.fireRate + GameTime::kFixedStep + m_hesitation;
    if (!gun.holdToFire && m_lastRelease >= 0.0 && now(m_world) - m_lastRelease < pace) return;
    Vec3 aim = target.aim;
    if (novice()) {
        aim.x += wobble(kNoviceAimSpreadX);
        aim.y += wobble(kNoviceAimSpreadY);
        m_hesitation = std::uniform_real_distribution<double>(kNoviceReactionMin, kNoviceReactionMax)(m_hand);
    }
    pointAt(aim);
    press();
}

// A dry gun gets rounds for AP while the ammunition button is lit; otherwise the bot changes
// to the other gun.
void BotPlayer::keepAmmunition(const Gun& gun) {
    if (!gun.ready || gun.magazine > 0 || gun.belt > 0) return;
    const buttonController* ammo = ammoButton();
    if (ammo && ammo->affordable()) {
        if (now(m_world) - m_lastRecharge >= kRechargeGap && click(kAmmoButton)) {
            m_lastRecharge = now(m_world);
            ++m_stats.recharges;
        }
        return;
    }
    const GameManager* progress = GameManager::instance.get();
    const int choice = progress ? progress->currentWeapon : 0;
    if (choice != 0 && !m_switchedAway) {
        m_input.pressKey(PlayerInputController::kSwitchKey);
        m_switchedAway = true;
        ++m_stats.switches;
    }
}

// The price the ammunition button shows for the gun in hand.
int BotPlayer::roundsPrice() const {
    const buttonController* ammo = ammoButton();
    const WeaponController* weapon = ammo ? ammo->weaponInHand() : nullptr;
    return weapon ? weapon->RechargePrice : 0;
}

const buttonController* BotPlayer::ammoButton() const {
    const GameObject* o = m_world.find(kAmmoButton);
    return o ? o->getComponent<buttonController>() : nullptr;
}

// Troops go out as soon as AP allows, keeping back the price of a belt when the gun in hand
// is about to run dry.
void BotPlayer::buyTroops(const Gun& gun) {
    const double gap = novice() ? kNovicePurchaseGap : kPurchaseGap;
    if (m_lastPurchase >= 0.0 && now(m_world) - m_lastPurchase < gap) return;
    const int reserve = gun.belt <= 0 ? roundsPrice() : 0;
    const int ap = hudNumber("Ap", 0);
    // Red coats give the most men for the AP; the dearer kinds go out while they cool down.
    for (auto it = std::rbegin(kTroops); it != std::rend(kTroops); ++it) {
        const TroopButton& t = *it;
        const bool redCoat = &t == &kTroops[std::size(kTroops) - 1];
        if (novice() && !redCoat) continue;
        if (ap - t.cost < reserve + (redCoat ? 0 : kDearTroopMargin)) continue;
        if (t.lock && shown(t.lock)) continue;
        if (shown(t.cooldown)) continue;
        if (!click(t.button)) continue;
        m_lastPurchase = now(m_world);
        ++m_stats.troops;
        return;
    }
}

// An enemy at the fence within the bayonet's reach gets stabbed.
void BotPlayer::stab(const Target& target) {
    if (!target.volume) return;
    const GameObject* player = m_world.findWithTag(TagManager::PLAYER_TAG);
    const WeaponManager* manager = player ? player->getComponent<WeaponManager>() : nullptr;
    const GameObject* point = manager ? manager->meleeDamagePoint.get() : nullptr;
    if (!point) return;
    const MeleeWeaponDamage* blade = point->getComponent<MeleeWeaponDamage>();
    const float reach = point->position().x + (blade ? blade->radius : 0.0f);
    if (target.volume->position().x > reach) return;
    const double gap = novice() ? kNoviceStabGap : kStabGap;
    if (m_lastStab >= 0.0 && now(m_world) - m_lastStab < gap) return;
    m_input.tapButton(kBayonet);
    m_lastStab = now(m_world);
    ++m_stats.stabs;
}

// The won mission is recorded by the victory panel's own button.
void BotPlayer::recordVictory() {
    if (m_stats.recorded) return;
    const GameplayController* level = GameplayController::instance.get();
    GameObject* panel = level ? level->VictoryPanel.get() : nullptr;
    if (!panel) return;
    std::vector<Button*> buttons;
    panel->getComponentsInChildren(buttons, false);
    for (Button* b : buttons) {
        for (const Binding& binding : b->onClick) {
            if (!binding.operation || binding.operation->name.rfind("CompletedMission", 0) != 0) continue;
            b->click();
            m_stats.recorded = true;
            return;
        }
    }
}

} // namespace palisade
