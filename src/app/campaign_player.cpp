#include "app/campaign_player.h"

#include <cmath>
#include <cstdlib>

#include "app/bot_player.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "menu/main_menu_controller.h"
#include "platform/content/scene_manager.h"
#include "platform/graphics/ui.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

namespace {

constexpr int kMissions = MainMenuController::kMissions;

// What the armoury's buttons sell, in the order the campaign buys: the fence and the troop
// kinds first, alternating, then the weapons. It saves up for the next item rather than
// skipping it.
constexpr const char* kShoppingList[] = {
    "FenceUpgradeButton1", "ArmouredBuyButton", "FenceUpgradeButton2",    "CannoneerTroopBuyButton",
    "FenceUpgradeButton3", "BoomerBuyButton",   "GatlingGunnerBuyButton", "BuyCannonerButton",
    "BuyGatlingButton",    "BuyCannonButton",
};

// The weapons from best to worst, each with its buy button and the armoury row it sits in.
// The long rifle before the Gatling gun: its one shot drops a rising keg, and in a hand that is
// not quick the Gatling's stream lets more of them through (mission 30, whole armoury: the
// casual wins 10 of 10 with the rifle, 7 with the Gatling; the expert 10 with either).
struct WeaponRow {
    const char* row;
    const char* buyButton; // null: always owned
    const char* highlight;
};
constexpr WeaponRow kWeaponsBestFirst[] = {
    {"Cannon", "BuyCannonButton", "selectedCannon"},
    {"LongRifle", "BuyCannonerButton", "seletedCannoneer"},
    {"GatlingGun", "BuyGatlingButton", "selectedGatling"},
    {"Musket", nullptr, "seletedmusket"},
};

double hundredths(double seconds) { return std::round(seconds * 100.0) / 100.0; }

} // namespace

CampaignPlayer::CampaignPlayer(World& world, ScriptedInput& input,
                               std::function<void(const nlohmann::ordered_json&)> report, BotStyle style)
    : m_world(world), m_input(input), m_report(std::move(report)), m_style(style) {}

CampaignPlayer::~CampaignPlayer() = default;

bool CampaignPlayer::inBattle() const { return GameplayController::instance.get() != nullptr; }

void CampaignPlayer::act() {
    if (m_finished) return;
    if (inBattle()) actInBattle();
    else if (m_world.findObjectOfType<MainMenuController>()) actInMenu();
}

// The battle bot fights; the campaign watches for the end and leaves by the panel's buttons.
void CampaignPlayer::actInBattle() {
    GameplayController* level = GameplayController::instance.get();
    if (!m_bot) {
        m_bot = std::make_unique<BotPlayer>(m_world, m_input, m_style);
        m_battleStart = m_world.time().now();
        m_scene = m_world.scenes().active().buildIndex;
        m_fighting = false;
        m_leaving = false;
    }
    if (m_leaving) return; // the menu loads at the end of this frame
    const bool won = level->VictoryPanel && level->VictoryPanel->activeInHierarchy();
    const bool lost = level->gameOverPanel && level->gameOverPanel->activeInHierarchy();
    // The end panels are up while the level sets itself up; the battle is on once they are gone.
    if (!m_fighting) {
        m_fighting = !won && !lost;
        if (!m_fighting) return;
    }
    if (won) {
        recordBattle("victory");
        m_bot->act(); // clicks the panel's button that records the win and returns to the menu
        if (!m_bot->stats().recorded) click(childOf(level->VictoryPanel.get(), "ContinueButton"));
        leaveBattle(true);
        return;
    }
    if (lost) {
        recordBattle("defeat");
        click(childOf(level->gameOverPanel.get(), "MenuButton"));
        leaveBattle(false);
        return;
    }
    if (m_world.time().now() - m_battleStart > kMaxBattleSeconds) {
        // Far too long: given up through the pause menu, as a person would.
        recordBattle("timeout");
        click("PauseButton");
        click(childOf(level->pausePanel.get(), "MenuButton"));
        leaveBattle(false);
        return;
    }
    m_bot->act();
}

GameObject* CampaignPlayer::childOf(GameObject* panel, const char* button) {
    GameObject* box = panel ? panel->findChild("Box") : nullptr;
    return box ? box->findChild(button) : nullptr;
}

void CampaignPlayer::recordBattle(const char* outcome) {
    const GameplayController* level = GameplayController::instance.get();
    m_line = nlohmann::ordered_json();
    m_line["scene"] = m_scene;
    m_line["outcome"] = outcome;
    m_line["endTime"] = hundredths(m_world.time().now() - m_battleStart);
    m_line["kills"] = level ? level->EnemyDeathCount : 0;
    m_line["casualties"] = level ? level->TeamDeathCount : 0;
    m_line["coins"] = level ? level->money : 0;
    // What the battle was fought with: the armoury as stored, and the troops sent by kind.
    if (const GameManager* g = GameManager::instance.get()) {
        m_line["armoury"] = nlohmann::ordered_json{{"FenceHealth", g->FenceHealth},
                                                   {"ArmouredLock", g->ArmouredLock},
                                                   {"CannoneerLock", g->CannoneerLock},
                                                   {"BoomerLock", g->BoomerLock},
                                                   {"GatlingLock", g->GatlingLock},
                                                   {"UnlockCannoneer", g->UnlockCannoneer},
                                                   {"UnlockGatling", g->UnlockGatling},
                                                   {"UnlockCannon", g->UnlockCannon},
                                                   {GameManager::kWeaponKey, g->currentWeapon}};
    }
    nlohmann::ordered_json fielded;
    for (int k = 0; k < kTroopKinds; ++k)
        fielded[troopKindName(static_cast<TroopKind>(k))] = m_bot ? m_bot->stats().fielded[k] : 0;
    m_line["fielded"] = fielded;
}

void CampaignPlayer::leaveBattle(bool won) {
    if (won) {
        ++m_missionsWon;
        m_losses = 0;
    } else if (m_scene == m_lossMission) {
        ++m_losses;
    } else {
        m_lossMission = m_scene;
        m_losses = 1;
    }
    ++m_battles;
    m_leaving = true;
    m_step = Step::Title;
}

// One click per frame, through the menu's own buttons: the title, the challenges, the
// armoury, the weapon, then the next mission. The battle's line goes out once the menu work
// after it is done, so it says what that battle's points bought.
void CampaignPlayer::actInMenu() {
    m_bot.reset();
    const double now = m_world.time().now();
    if (now < m_nextMenuClick) return;
    m_nextMenuClick = now + clickGap;
    switch (m_step) {
    case Step::Title:
        // The battle's coins are banked by now; what the menu adds comes after.
        if (!m_line.empty() && !m_line.contains("upgradePoints")) {
            const GameManager* progress = GameManager::instance.get();
            m_line["upgradePoints"] = progress ? progress->UpgradePoints : 0;
        }
        m_step = Step::OpenChallenges;
        if (shown("TitlePanel")) click("StartButton");
        return;
    case Step::OpenChallenges:
        m_step = Step::Claim;
        click("ChallengesButton");
        return;
    case Step::Claim:
        for (int n = 1; n <= MainMenuController::kChallenges; ++n) {
            if (click("claimButton" + std::to_string(n))) {
                m_claimed.push_back("claimChallenge" + std::to_string(n));
                return;
            }
        }
        m_step = Step::OpenArmoury;
        click("CloseChallenges");
        return;
    case Step::OpenArmoury:
        m_step = Step::Shop;
        click("ArmouryButton");
        return;
    case Step::Shop:
        if (!buyNext()) m_step = Step::Choose;
        return;
    case Step::Choose:
        m_step = Step::CloseArmoury;
        chooseBestWeapon();
        return;
    case Step::CloseArmoury:
        m_step = Step::Start;
        click("CloseArmoury");
        return;
    case Step::Start: startNextMission(); return;
    }
}

// The first item of the list still for sale, if the balance covers its price.
bool CampaignPlayer::buyNext() {
    for (const char* item : kShoppingList) {
        GameObject* button = m_world.find(item);
        if (!button) continue; // bought
        GameObject* price = button->findChild("Price");
        const Text* label = price ? price->getComponent<Text>() : nullptr;
        const int cost = label ? std::atoi(label->text.c_str()) : 0;
        if (cost <= 0 || numberIn("Money") < cost) return false;
        if (!click(button)) return false;
        m_bought.emplace_back(item);
        return true;
    }
    return false;
}

// The best weapon whose buy button is gone, chosen unless it already is.
void CampaignPlayer::chooseBestWeapon() {
    for (const WeaponRow& w : kWeaponsBestFirst) {
        if (w.buyButton && m_world.find(w.buyButton)) continue;
        GameObject* row = m_world.find(w.row);
        GameObject* choice = row ? row->findChild("Choice") : nullptr;
        if (!choice) continue;
        m_weapon = w.row;
        if (GameObject* highlight = choice->findChild(w.highlight); highlight && highlight->activeSelf()) return;
        click(choice->findChild("ChooseButton"));
        return;
    }
}

void CampaignPlayer::startNextMission() {
    if (!m_line.empty()) {
        m_line["bought"] = m_bought;
        m_line["claimed"] = m_claimed;
        m_line["weapon"] = m_weapon;
        if (m_report) m_report(m_line);
        m_line = nlohmann::ordered_json();
    }
    m_bought.clear();
    m_claimed.clear();
    if (m_losses >= kTriesPerMission) {
        m_stuckAt = m_lossMission;
        m_finished = true;
        return;
    }
    const int next = nextMission();
    if (next == 0 || !click("Mission" + std::to_string(next))) m_finished = true;
}

// The first mission on the map with neither a flag nor a lock; 0 when there is none.
int CampaignPlayer::nextMission() const {
    for (int n = 1; n <= kMissions; ++n) {
        const std::string number = std::to_string(n);
        if (!shown("Flag" + number) && !shown("Lock" + number)) return n;
    }
    return 0;
}

nlohmann::ordered_json CampaignPlayer::summary() const {
    GameManager* progress = GameManager::instance.get();
    nlohmann::ordered_json s;
    s["campaign"] = m_stuckAt ? "stopped" : (m_finished ? "complete" : "unfinished");
    if (m_stuckAt) s["stoppedAt"] = m_stuckAt;
    if (m_stuckAt)
        s["message"] = "mission " + std::to_string(m_stuckAt) + " was lost " + std::to_string(kTriesPerMission) +
                       " times in a row";
    s["missionsWon"] = m_missionsWon;
    s["battles"] = m_battles;
    s["gameSeconds"] = hundredths(m_world.time().now());
    s["UpgradePoints"] = progress ? progress->UpgradePoints : 0;
    s["Kills"] = progress ? progress->Kills : 0;
    s["Casualties"] = progress ? progress->Casualties : 0;
    int won = 0;
    if (progress)
        for (int n = 1; n <= kMissions; ++n) won += progress->completedMission(n) >= 1;
    s["missionsInStore"] = won;
    return s;
}

bool CampaignPlayer::shown(const std::string& name) const { return m_world.find(name) != nullptr; }

bool CampaignPlayer::click(const std::string& name) { return click(m_world.find(name)); }

bool CampaignPlayer::click(GameObject* object) {
    Button* b = object ? object->getComponent<Button>() : nullptr;
    if (!b || !b->interactable || !b->isActiveAndEnabled()) return false;
    b->click();
    return true;
}

int CampaignPlayer::numberIn(const std::string& name) const {
    const GameObject* o = m_world.find(name);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? std::atoi(t->text.c_str()) : 0;
}

} // namespace palisade
