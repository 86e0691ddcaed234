#include "app/bot_player.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/battle_tutorial.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/canvas_layout.h"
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
#include "units/shot_flight.h"
#include "units/zombie_controller.h"

namespace palisade {

namespace {

constexpr const char* kBayonet = "Ammo";
constexpr float kShotSpeed = ShotFlight::kSpeed; // the player's shots, bullets and rockets alike
constexpr double kRechargeGap = 0.5;
// A powder keg running at the fence, and a gun that shoots our men down, are dealt with
// before the men nearer the fence by a player who knows them: this is how much nearer each
// counts.
constexpr float kBomberUrgency = 6.0f;
constexpr float kGunUrgency = 3.0f;
// A bomber seen this near our fence has risen out of the ground in front of it.
constexpr float kKegsRiseWithin = -3.0f;
// A finger holding a gun that fires while held lets go after this long, to do the rest.
constexpr double kLongestHold = 2.0;
// A part of the HUD missing at the battle's start (a panel shown later) is looked for again
// this many frames later, not every frame.
constexpr int kLookUpAgainFrames = 60;

// The HUD's troop buttons, in `TroopKind` order.
struct TroopNames {
    const char* button;
    const char* cooldown;
};
constexpr TroopNames kTroopNames[kTroopKinds] = {
    {"RedCoatButton", "RedCoatCooldown"},     {"ArmouredButton", "ArmouredCooldown"},
    {"CannoneerButton", "CannoneerCooldown"}, {"BomberButton", "BomberCooldown"},
    {"GatlingButton", "GatlingCooldown"},
};

bool shown(const ObjectRef& o) {
    const GameObject* g = o.get();
    return g && g->activeInHierarchy();
}

} // namespace

BotPlayer::BotPlayer(World& world, ScriptedInput& input, BotStyle style)
    : m_world(world), m_input(input), m_style(style), m_limits(limitsOf(style.skill)), m_mind(style.seed * 2 + 1),
      m_hand(input, m_limits, style.seed), m_sight(world) {}

double BotPlayer::now() const { return m_world.time().now(); }

// The level's AP, read only to count what a click bought, never to decide.
int BotPlayer::levelAp() const {
    const GameplayController* level = GameplayController::instance.get();
    return level ? level->APscore : 0;
}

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
        m_hand.letGo(now());
        recordVictory();
        return;
    }
    if (lost) return;
    // The first battle's lessons are put away at once.
    if (readHint()) return;
    if (!m_hud.complete && --m_framesToLookUp <= 0) lookUpHud();
    m_sight.look(GameTime::kFixedStep);
    const Gun gun = gunInHand();
    const Foe* target = chooseTarget();
    const bool urgent = target && m_limits.threatsFirst && target->kind == FoeKind::Bomber;
    if (m_style.shots) {
        keepAmmunition(gun);
        stab();
        if (urgent || !m_style.troops) shoot(target, gun);
    }
    if (m_style.troops) buyTroops(gun);
    if (m_style.shots && !urgent && m_style.troops) shoot(target, gun);
    moveHand();
}

// Everything the player uses, found once: the HUD does not move during a battle.
void BotPlayer::lookUpHud() {
    const GameplayController* level = GameplayController::instance.get();
    Hud& h = m_hud;
    if (GameObject* panel = m_world.find("TroopButtons")) {
        const ObjectRef locks[kTroopKinds] = {ObjectRef(), level->ArmouredLock, level->CannoneerLock, level->BoomerLock,
                                              level->GatlingLock};
        for (int k = 0; k < kTroopKinds; ++k) {
            GameObject* b = panel->findChild(kTroopNames[k].button);
            h.troops[k].button = Ref<Button>(b ? b->getComponent<Button>() : nullptr);
            h.troops[k].cooldown = ObjectRef(b ? b->findChild(kTroopNames[k].cooldown) : nullptr);
            h.troops[k].lock = locks[k];
        }
    }
    if (GameObject* ammo = m_world.find("AmmoPanel")) {
        GameObject* button = ammo->findChild("AmmoButton");
        GameObject* magazine = ammo->findChild(WeaponController::kMagazineLabel);
        GameObject* belt = ammo->findChild(WeaponController::kBeltLabel);
        h.ammoButton = Ref<Button>(button ? button->getComponent<Button>() : nullptr);
        h.ammo = Ref<buttonController>(button ? button->getComponent<buttonController>() : nullptr);
        h.magazine = Ref<Text>(magazine ? magazine->getComponent<Text>() : nullptr);
        h.belt = Ref<Text>(belt ? belt->getComponent<Text>() : nullptr);
    }
    h.ap = level->ApCounter;
    h.bayonet = ObjectRef(m_world.find("BayonetButton"));
    h.camera = Ref<Camera>(m_world.findObjectOfType<Camera>());
    GameObject* player = m_world.findWithTag(TagManager::PLAYER_TAG);
    h.player = ObjectRef(player);
    h.weapons = Ref<WeaponManager>(player ? player->getComponent<WeaponManager>() : nullptr);
    h.controls = Ref<PlayerInputController>(player ? player->getComponent<PlayerInputController>() : nullptr);
    h.complete = h.troops[0].button && h.ammoButton && h.ammo && h.magazine && h.belt && h.ap && h.bayonet &&
                 h.camera && h.weapons && h.controls;
    m_framesToLookUp = kLookUpAgainFrames;
}

bool BotPlayer::readHint() {
    const BattleTutorial* tutorial = BattleTutorial::instance.get();
    if (!tutorial || !tutorial->showing()) return false;
    // The lessons wait for moves made for their own sake (a drag with no one to shoot at), so
    // the built-in player skips them, as a player who knows the game does.
    GameObject* skip = m_world.find("SkipButton");
    Button* b = skip ? skip->getComponent<Button>() : nullptr;
    if (!b || !b->interactable || !skip->activeInHierarchy()) return false;
    b->click();
    return true;
}

// The enemy to shoot at: the one nearest the fence, a bomber or a gun first for a
// player who knows them, kept while he stands unless another is clearly nearer. A new one
// takes the player its reaction time to see.
const Foe* BotPlayer::chooseTarget() {
    const Foe* best = nullptr;
    float bestScore = 0.0f;
    const Foe* current = nullptr;
    float currentScore = 0.0f;
    for (const Foe& f : m_sight.foes()) {
        float urgency = 0.0f;
        if (m_limits.threatsFirst && f.kind == FoeKind::Bomber) urgency = kBomberUrgency;
        if (m_limits.threatsFirst && f.kind == FoeKind::Gun) urgency = kGunUrgency;
        const float score = f.position.x - urgency;
        if (f.volume->handle() == m_target) {
            current = &f;
            currentScore = score;
        }
        if (best && score >= bestScore) continue;
        best = &f;
        bestScore = score;
    }
    const Foe* chosen = best;
    if (current && best && bestScore + m_limits.switchMargin > currentScore) chosen = current;
    const ObjectHandle handle = chosen ? chosen->volume->handle() : ObjectHandle{};
    if (!(handle == m_target)) {
        m_target = handle;
        if (chosen)
            m_readyAt =
                now() + std::uniform_real_distribution<double>(m_limits.reactionMin, m_limits.reactionMax)(m_mind);
    }
    return chosen;
}

// Where the player aims at `foe`: the expert at the spot his march and the shot's flight
// will meet; a person at his body, a little ahead if he is walking; a newcomer straight at him.
Vec3 BotPlayer::aimAt(const Foe& foe) const {
    if (m_limits.exactLead) {
        Vec3 aim = foe.position;
        const ZombieController* unit = foe.unit;
        const GameObject* goal = unit->targetTransform.get();
        const GameObject* player = m_hud.player.get();
        if (goal && unit->move_Speed > 0.0f) {
            const Vec3 to = goal->position() - foe.volume->root()->position();
            const float d = length(to);
            const float flight = player ? distance(aim, player->position()) / kShotSpeed : 0.0f;
            if (d > 0.0f) aim = aim + to * (unit->move_Speed * flight / d);
        }
        return aim;
    }
    Vec3 aim = foe.body;
    const float speed = length(foe.velocity);
    if (m_limits.guessedLead > 0.0f && speed > 0.1f) aim = aim + foe.velocity * (m_limits.guessedLead / speed);
    return aim;
}

BotPlayer::Gun BotPlayer::gunInHand() const {
    Gun gun;
    const WeaponManager* manager = m_hud.weapons.get();
    const PlayerInputController* input = m_hud.controls.get();
    const WeaponController* weapon = manager ? manager->currentWeapon() : nullptr;
    if (!weapon || !input) return gun;
    gun.holdToFire = manager->currentTypeControl() == TypeControlAttack::Hold;
    gun.fireRate = weapon->defaultConfing.fireRate;
    gun.magazine = hudNumber(m_hud.magazine, weapon->currentBullet);
    gun.belt = hudNumber(m_hud.belt, weapon->beltMax);
    gun.refill = weapon->BulletRechargeAmount;
    gun.ready = input->canShoot && !weapon->isReloading();
    return gun;
}

// A number as the HUD shows it; `fallback` while the label is missing or not yet written.
int BotPlayer::hudNumber(const Ref<Text>& label, int fallback) const {
    const Text* text = label.get();
    if (!text || text->text.empty()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text->text.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(value) : fallback;
}

Vec2 BotPlayer::onScreen(Vec3 world) const {
    const Camera* camera = m_hud.camera.get();
    return camera ? camera->worldToScreenPoint(world) : m_hand.position();
}

// A press on the target fires on its release; a hold-to-fire gun stays pressed while there
// is something to hit and rounds to hit it with. The finger follows the target meanwhile.
void BotPlayer::shoot(const Foe* target, const Gun& gun) {
    if (m_hand.busy() && m_aiming) {
        if (m_hand.holding()) {
            const bool keepFiring =
                target && gun.ready && gun.magazine > 0 && (!oneFinger() || now() - m_holdSince < kLongestHold);
            if (!keepFiring) {
                m_hand.letGo(now());
                m_aiming = false;
                m_lastShot = now();
                return;
            }
            ++m_stats.shots;
        }
        if (target) m_hand.follow(onScreen(aimAt(*target)));
        else if (!m_hand.down()) {
            m_hand.letGo(now()); // the man fell before the finger got there
            m_aiming = false;
        }
        return;
    }
    if (m_hand.busy() && oneFinger()) return;
    if (!target || !gun.ready) return;
    if (gun.magazine < 1 && gun.belt < 1) return; // nothing to fire and nothing to reload from
    if (now() < m_readyAt) return;
    const double pace = gun.fireRate + GameTime::kFixedStep + m_refire;
    if (!gun.holdToFire && m_lastShot >= 0.0 && now() - m_lastShot < pace) return;
    const Vec2 goal = onScreen(aimAt(*target));
    if (gun.holdToFire) {
        m_hand.holdAt(goal);
        m_holdSince = now();
    } else {
        m_hand.shootAt(goal);
    }
    m_aiming = true;
    m_refire = std::uniform_real_distribution<double>(m_limits.refireMin, m_limits.refireMax)(m_mind);
}

// The finger travels, presses and lifts; what it did is counted.
void BotPlayer::moveHand() {
    const bool wasHolding = m_hand.holding();
    const int ap = levelAp();
    switch (m_hand.step(now(), GameTime::kFixedStep)) {
    case BotHand::Done::Shot:
        ++m_stats.shots;
        m_aiming = false;
        m_lastShot = now();
        break;
    case BotHand::Done::Clicked:
        if (m_tapping) bought(*m_tapping, ap);
        else {
            m_lastRecharge = now();
            ++m_stats.recharges;
        }
        m_tapping.reset();
        break;
    case BotHand::Done::Stabbed:
        m_lastStab = now();
        ++m_stats.stabs;
        break;
    case BotHand::Done::Nothing:
        if (!m_hand.busy()) m_tapping.reset();
        break;
    }
    if (!wasHolding && m_hand.holding()) m_holdSince = now();
}

// A dry gun gets rounds for AP while the ammunition button is lit; otherwise the bot changes
// to the other gun.
void BotPlayer::keepAmmunition(const Gun& gun) {
    if (!gun.ready || gun.magazine > 0 || gun.belt > 0) return;
    const buttonController* ammo = m_hud.ammo.get();
    Button* button = m_hud.ammoButton.get();
    if (ammo && ammo->affordable() && button) {
        if (now() - m_lastRecharge < kRechargeGap || !button->interactable) return;
        if (!oneFinger()) {
            button->click();
            m_lastRecharge = now();
            ++m_stats.recharges;
        } else if (!m_hand.busy()) {
            m_hand.tap(*button, canvasRectOf(button->gameObject()));
            m_tapping.reset();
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
    const buttonController* ammo = m_hud.ammo.get();
    const WeaponController* weapon = ammo ? ammo->weaponInHand() : nullptr;
    return weapon ? weapon->RechargePrice : 0;
}

// A troop button was clicked; the troop went out if the AP it costs was spent.
void BotPlayer::bought(TroopKind kind, int apBefore) {
    m_lastPurchase = now();
    if (levelAp() >= apBefore) return;
    ++m_stats.troops;
    ++m_stats.fielded[static_cast<int>(kind)];
    if (kind == TroopKind::RedCoat) return;
    m_lastDear = now();
    m_lastDearKind = kind;
}

// Troops by what the enemy fields (see `chooseTroop`), keeping back the price of a belt: from
// the dear kinds always, from red coats once the belt runs low or once kegs have risen at our
// fence. Only a shot stops a keg, and the timed AP grants end early: a player who spent his
// last AP on red coats would watch the kegs eat his fence with an empty gun.
void BotPlayer::buyTroops(const Gun& gun) {
    if (m_lastPurchase >= 0.0 && now() - m_lastPurchase < m_limits.purchaseGap) return;
    if (oneFinger() && m_hand.busy()) return;
    const int ap = hudNumber(m_hud.ap, 0);
    if (ap < troopPrice(TroopKind::RedCoat)) return; // not a man's worth
    for (const Foe& f : m_sight.foes())
        m_kegsSeen = m_kegsSeen || (f.kind == FoeKind::Bomber && f.position.x < kKegsRiseWithin);
    const bool runningLow = gun.belt <= gun.refill / 2 || m_kegsSeen || m_limits.keepsBeltPrice;
    const int reserve = m_style.shots && runningLow ? roundsPrice() : 0;
    TroopSituation s;
    s.ap = ap - reserve;
    s.dearAllowed = m_lastDear < 0.0 || now() - m_lastDear >= m_limits.dearTroopGap;
    s.keep = m_limits.dearTroopSpare;
    for (int k = 0; k < kTroopKinds; ++k) {
        const TroopControl& t = m_hud.troops[k];
        const Button* b = t.button.get();
        s.ready[k] =
            b && b->gameObject().activeInHierarchy() && b->interactable && !shown(t.lock) && !shown(t.cooldown);
    }
    for (int k = 0; k < kFoeKinds; ++k) s.foes[k] = m_sight.count(static_cast<FoeKind>(k));
    const TroopRule rule = m_style.skill == BotSkill::Novice ? TroopRule::EachInTurn : TroopRule::Answer;
    const std::optional<TroopKind> kind = chooseTroop(rule, s, m_lastDearKind);
    if (!kind) return;
    Button* button = m_hud.troops[static_cast<int>(*kind)].button.get();
    if (!oneFinger()) {
        const int ap = levelAp();
        button->click();
        bought(*kind, ap);
        return;
    }
    m_hand.tap(*button, canvasRectOf(button->gameObject()));
    m_tapping = kind;
}

// An enemy at the fence within the bayonet's reach gets stabbed.
void BotPlayer::stab() {
    const WeaponManager* manager = m_hud.weapons.get();
    const GameObject* point = manager ? manager->meleeDamagePoint.get() : nullptr;
    if (!point || m_sight.foes().empty()) return;
    if (m_lastStab >= 0.0 && now() - m_lastStab < m_limits.stabGap) return;
    if (oneFinger() && m_hand.busy()) return;
    float nearest = 1e9f;
    for (const Foe& f : m_sight.foes()) nearest = std::min(nearest, f.position.x);
    if (!m_bladeReach) {
        const MeleeWeaponDamage* blade = point->getComponent<MeleeWeaponDamage>();
        m_bladeReach = blade ? blade->radius : 0.0f;
    }
    if (nearest > point->position().x + *m_bladeReach) return;
    if (!oneFinger()) {
        m_input.tapButton(kBayonet);
        m_lastStab = now();
        ++m_stats.stabs;
        return;
    }
    if (const GameObject* area = m_hud.bayonet.get()) m_hand.tapVirtual(kBayonet, canvasRectOf(*area));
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
