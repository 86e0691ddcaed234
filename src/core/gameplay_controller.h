#pragma once

#include <string>
#include <vector>

#include "core/game_enums.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"

namespace palisade {

class Image;
class Text;
template <class T> class ClassBuilder;

// The battle's own bookkeeping: both sides' AP and their grants over time, this battle's
// kills, casualties and coins, the HUD that shows them, the life bars, the troop locks, and
// the pause, game-over and victory panels. It banks the coins into the progress store when
// the player leaves, and records won missions.
class GameplayController final : public Component {
public:
    static inline Ref<GameplayController> instance;

    bool bullet_And_BulletFX_Created = false;
    bool rocket_Bullet_Created = false;
    bool playerAlive = false;
    bool fenceDestroyed = false;
    TeamGoal teamGoal = TeamGoal::ENEMYFENCE;
    ZombieGoal zombieGoal = ZombieGoal::FENCE;
    bool teamAlive = false;
    int EnemyCount = 0;
    int TeamCount = 0;
    ObjectRef ArmouredLock;
    ObjectRef CannoneerLock;
    ObjectRef BoomerLock;
    ObjectRef GatlingLock;
    int EnemyApScore = 0;
    int APscore = 0;
    int EnemyDeathCount = 0;
    int TeamDeathCount = 0;
    Ref<Text> EnemyCounter_Text;
    Ref<Text> TeamCounter_Text;
    Ref<Text> MoneyCounter;
    Ref<Text> DEnemyCounter_Text;
    Ref<Text> DTeamCounter_Text;
    int numberOfSpawns = 0;
    int money = 0;
    Ref<Text> ApCounter;
    Ref<Text> EnemyApCounter;
    Ref<Image> playerLife;
    Ref<Image> enemyLife;
    ObjectRef AdButton;
    int IsThisWarMode = 0;
    ObjectRef ReloadingText;
    ObjectRef pausePanel;
    ObjectRef gameOverPanel;
    ObjectRef VictoryPanel;
    int ApAmountAfterTime = 0;
    int EnemyAmountAfterTime = 0;
    ObjectRef smartpool;
    ObjectRef enemySmartpool;
    ObjectRef AdNotLoadedPanel;
    // Coins the battle pays on top of the kills' when it is won; the video doubles them too.
    int victoryCoins = 0;

    // Stars a won battle earns for the fence left: 3 from kThreeStars %, 2 from kTwoStars %, else 1.
    static constexpr float kThreeStars = 70.0f;
    static constexpr float kTwoStars = 35.0f;
    static int starsFor(float fenceLeftPercent);

    void EnemyDied();
    void TeamDied();
    void PlayerLifeCounter(float fillPercentage);
    void EnemyLifeCounter(float fillPercentage);
    void GameOver();
    void DoubleReward();
    void AdNotloaded();
    void PauseGame();
    void ResumeGame();
    void QuitGame();
    void RestartLevel();
    // Mission n's win (1 to 32); each CompletedMissionN operation calls it with its own n.
    void CompletedMission(int n);
    void addAP();
    void startTutorial();
    void endTutorial();
    void ActivateReloadingText();
    void AddApForWarMode();
    void TeamUnlocked();
    // The player's fence, as a percentage of the health it started with; the stars go by it.
    void fenceLeft(float percent) { m_fenceLeft = percent; }
    // The stars this battle has earned: 0 until it is won.
    int starsEarned() const { return m_stars; }
    // Whether the victory or the game-over panel is up.
    bool battleEnded() const;

    // The battle's end as the run summary sees it: the first fence to fall (or the player's
    // death) decides, later calls change nothing. `outcome` is "defeat" or "victory".
    void reportOutcome(const std::string& outcome);

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(ClassBuilder<GameplayController>& c);

private:
    // The two timed grants. After them, a battle in which nothing has happened for a whole
    // minute (no death, no fence or player hit) would stand for ever once both sides have spent
    // their AP, so each such minute earns both sides another grant.
    Sequence timedApGrants();
    // Adds `ours` to the player's AP and `theirs` to the enemy's.
    void grant(int ours, int theirs);
    void noteActivity();
    void showCounters();
    void bankCoins();
    void findVideoButtons();
    static void collectNamed(GameObject& under, const std::string& name, const GameObject* except,
                             std::vector<ObjectRef>& out);
    void offerVideo();
    void sayRestartKeepsCoins();
    void reportCounters();
    bool battleWon() const;
    static void clickSound();
    // The victory panel's own lines: the stars, the coins earned and what the video makes them.
    void onVictory();
    void showRewards();

    bool m_firstFrameSeen = false;
    bool m_outcomeReported = false;
    // Coins already added to the upgrade points: each coin of the battle is banked once,
    // whichever of the reward, the quit or both the player takes.
    int m_bankedCoins = 0;
    bool m_rewardTaken = false;
    std::vector<ObjectRef> m_videoButtons; // the end panels' offers of the video
    double m_battleStart = 0.0;
    double m_lastActivity = 0.0;
    float m_fenceLeft = 100.0f;
    bool m_victorySeen = false;
    int m_stars = 0;
    Ref<Text> m_coinsLine;
    Ref<Text> m_doubledLine;
    std::vector<Ref<Image>> m_starImages;
};

} // namespace palisade
