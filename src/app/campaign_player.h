#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot_style.h"

namespace palisade {

class BotPlayer;
class Button;
class GameObject;
class ScriptedInput;
class World;

// The built-in player for the whole game. On the menu it clicks buttons as a person would:
// it dismisses the title, claims every claimable challenge, spends upgrade points in the
// armoury by a fixed policy (fence tiers and troop kinds first, then the weapons, taking the
// best weapon bought), then opens the first mission not yet won. Each battle it fights with
// the battle bot, and returns to the menu through the end panel's buttons. A mission lost
// five times stops the campaign.
class CampaignPlayer {
public:
    static constexpr int kTriesPerMission = 5;
    static constexpr double kMaxBattleSeconds = 1200.0; // a battle that long is given up
    // Every battle at its longest, every mission tried to the limit: no campaign runs longer.
    static constexpr double kLongestCampaignSeconds = 32.0 * kTriesPerMission * (kMaxBattleSeconds + 60.0);
    // Game seconds between two menu clicks: none headless, enough to follow in the window.
    double clickGap = 0.0;

    // `report` gets one JSON line per battle, once the menu after it is done with.
    CampaignPlayer(World& world, ScriptedInput& input, std::function<void(const nlohmann::ordered_json&)> report,
                   BotStyle style = {});
    ~CampaignPlayer();

    // Decides the next frame's input from what the last frame left.
    void act();
    // Whether the bot has the battle's controls (it has none of the menu's pointer).
    bool inBattle() const;
    bool finished() const { return m_finished; }
    // The closing line: missions won, battles, game seconds, the store's counters, and the
    // mission that held the campaign up if it stopped.
    nlohmann::ordered_json summary() const;

private:
    void actInMenu();
    void actInBattle();
    void recordBattle(const char* outcome);
    void leaveBattle(bool won);
    bool buyNext();
    void chooseBestWeapon();
    void startNextMission();
    int nextMission() const;
    static GameObject* childOf(GameObject* panel, const char* button);

    bool shown(const std::string& name) const;
    Button* buttonNamed(const std::string& name) const;
    bool click(const std::string& name);
    bool click(GameObject* object);
    int numberIn(const std::string& name) const;

    World& m_world;
    ScriptedInput& m_input;
    std::function<void(const nlohmann::ordered_json&)> m_report;
    std::unique_ptr<BotPlayer> m_bot;
    BotStyle m_style;

    enum class Step { Title, OpenChallenges, Claim, OpenArmoury, Shop, Choose, CloseArmoury, Start };
    Step m_step = Step::Title;
    bool m_finished = false;
    bool m_fighting = false;
    bool m_leaving = false;
    double m_battleStart = 0.0;
    double m_nextMenuClick = 0.0;
    int m_scene = 0;
    int m_losses = 0; // in a row, on m_lossMission
    int m_lossMission = 0;
    int m_stuckAt = 0;
    int m_missionsWon = 0;
    int m_battles = 0;
    nlohmann::ordered_json m_line; // the battle's line, completed in the menu after it
    std::vector<std::string> m_bought, m_claimed;
    std::string m_weapon = "Musket"; // the weapon chosen for the next battle
};

} // namespace palisade
