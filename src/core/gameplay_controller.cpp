/*
 * Keeps the books of one battle: it counts deaths, AP and coins, redraws the HUD from those
 * numbers each frame, and passes coins and mission wins on to GameManager's saved progress.
 * `start` finds its labels by name while both end panels are still shown, then hides the panels.
 * From then on a visible victory panel is the sign that the battle is won, and `onVictory` answers
 * it once with coins and stars. Coins stay in `money` until `bankCoins` pays the unbanked part
 * into the upgrade points, after the video or on quitting. Pause, defeat and tutorial stop the
 * battle through the time scale.
 */
#include "core/gameplay_controller.h"
#include "core/saturating.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "platform/content/scene_manager.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "platform/services/run_report.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"

namespace palisade {

namespace {

// Has to agree with GameManager's 32 mission counters: the registered operations and the range
// check in `CompletedMission` both go by it.
constexpr int kMissionCount = 32;
constexpr float kGrantDelay = 60.0f;

// Gives an empty reference when the object is missing or lacks a `W`, so a scene may leave out a
// label or bar; each use tests the reference first.
template <class W> Ref<W> widgetNamed(World& world, const char* name) {
    GameObject* o = world.find(name);
    return Ref<W>(o ? o->getComponent<W>() : nullptr);
}

void setActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

void setCount(const Ref<Text>& label, int value) {
    if (Text* t = label.get()) t->setText(std::to_string(value));
}

} // namespace

void GameplayController::describe(ClassBuilder<GameplayController>& c) {
    // Its every-frame work is the HUD: the counters, and the video offered on the end panels.
    c.runsWhileFrozen();
    c.field("teamGoal", &GameplayController::teamGoal);
    c.field("zombieGoal", &GameplayController::zombieGoal);
    c.field("TeamCount", &GameplayController::TeamCount);
    c.field("ArmouredLock", &GameplayController::ArmouredLock);
    c.field("CannoneerLock", &GameplayController::CannoneerLock);
    c.field("BoomerLock", &GameplayController::BoomerLock);
    c.field("GatlingLock", &GameplayController::GatlingLock);
    c.field("EnemyApScore", &GameplayController::EnemyApScore, 0, 1000000);
    c.field("APscore", &GameplayController::APscore, 0, 1000000);
    c.field("AdButton", &GameplayController::AdButton);
    c.field("ReloadingText", &GameplayController::ReloadingText);
    c.field("pausePanel", &GameplayController::pausePanel);
    c.field("gameOverPanel", &GameplayController::gameOverPanel);
    c.field("VictoryPanel", &GameplayController::VictoryPanel);
    c.field("ApAmountAfterTime", &GameplayController::ApAmountAfterTime, 0, 1000000);
    c.field("EnemyAmountAfterTime", &GameplayController::EnemyAmountAfterTime, 0, 1000000);
    c.field("smartpool", &GameplayController::smartpool);
    c.field("enemySmartpool", &GameplayController::enemySmartpool);
    c.field("AdNotLoadedPanel", &GameplayController::AdNotLoadedPanel);

    c.op("EnemyDied", &GameplayController::EnemyDied);
    c.op("TeamDied", &GameplayController::TeamDied);
    c.op("PlayerLifeCounter", &GameplayController::PlayerLifeCounter);
    c.op("EnemyLifeCounter", &GameplayController::EnemyLifeCounter);
    c.op("GameOver", &GameplayController::GameOver);
    c.op("DoubleReward", &GameplayController::DoubleReward);
    c.op("AdNotloaded", &GameplayController::AdNotloaded);
    c.op("PauseGame", &GameplayController::PauseGame);
    c.op("ResumeGame", &GameplayController::ResumeGame);
    c.op("QuitGame", &GameplayController::QuitGame);
    c.op("RestartLevel", &GameplayController::RestartLevel);
    // Registers CompletedMission1 to CompletedMission32. Each lambda copies `n`, because it is
    // called long after the loop variable has gone.
    for (int n = 1; n <= kMissionCount; ++n) {
        c.opWith("CompletedMission" + std::to_string(n), OpArg::Kind::None,
                 [n](GameplayController& g, const OpArg&) { g.CompletedMission(n); });
    }
    c.field("victoryCoins", &GameplayController::victoryCoins, 0, 1000000);
    c.op("addAP", &GameplayController::addAP);
    c.op("startTutorial", &GameplayController::startTutorial);
    c.op("endTutorial", &GameplayController::endTutorial);
    c.op("ActivateReloadingText", &GameplayController::ActivateReloadingText);
    // `start` schedules this operation by its name, so the string here and the one given to
    // `invokeRepeating` must stay the same.
    c.op("AddApForWarMode", &GameplayController::AddApForWarMode);
    c.op("TeamUnlocked", &GameplayController::TeamUnlocked);
}

void GameplayController::awake() {
    registerFirstInScene(instance, *this);
    // Shown until start-up so that the look-ups by name find the labels placed on them.
    setActive(VictoryPanel, true);
    setActive(gameOverPanel, true);
}

void GameplayController::start() {
    playerAlive = true;
    TeamUnlocked();
    numberOfSpawns = 0;
    World& w = world();
    EnemyApCounter = widgetNamed<Text>(w, "EnemyAp");
    ApCounter = widgetNamed<Text>(w, "Ap");
    EnemyCounter_Text = widgetNamed<Text>(w, "Kills");
    TeamCounter_Text = widgetNamed<Text>(w, "Casualties");
    MoneyCounter = widgetNamed<Text>(w, "CoinsEarned");
    DEnemyCounter_Text = widgetNamed<Text>(w, "DKills");
    DTeamCounter_Text = widgetNamed<Text>(w, "DCasualties");
    playerLife = widgetNamed<Image>(w, "Life Full");
    enemyLife = widgetNamed<Image>(w, "Enemy Life Full");
    // The victory panel's reward lines, where the scene has them.
    m_coinsLine = widgetNamed<Text>(w, "DCoins");
    m_doubledLine = widgetNamed<Text>(w, "DDoubled");
    m_starImages.clear();
    for (const char* star : {"DStar1", "DStar2", "DStar3"})
        if (Ref<Image> image = widgetNamed<Image>(w, star); image.get()) m_starImages.push_back(image);
    // The saved AP comes on top of what the battle itself gives: a battle set to 200 with 300
    // saved starts at 500. The saved amount is not used up.
    if (GameManager* gm = GameManager::instance.get()) APscore = saturatingAdd(APscore, gm->APScore);
    findVideoButtons();
    // Hiding comes after the look-ups, which need the panels shown, and before the first
    // `lateUpdate`, where a victory panel still up would count as a won battle and pay out.
    setActive(VictoryPanel, false);
    setActive(gameOverPanel, false);
    // War mode is turned into an ordinary attack on the enemy fence, with `IsThisWarMode` left to
    // remember it. `update` reads that flag and does not start `timedApGrants`, which would
    // otherwise add its own grants to the repeating ones.
    if (teamGoal == TeamGoal::ENDLESS) {
        invokeRepeating("AddApForWarMode", kGrantDelay, kGrantDelay);
        teamGoal = TeamGoal::ENEMYFENCE;
        IsThisWarMode += 1;
    }
    m_battleStart = w.time().now();
    m_lastActivity = m_battleStart;
    RunReport& report = w.report();
    // Starting values for a battle that never reaches an end; `reportOutcome` replaces both.
    report.set("outcome", "none");
    report.set("endTime", nullptr);
    reportCounters();
}

void GameplayController::update() {
    showCounters();
    offerVideo();
    // Waits for the first frame because `start` must already have settled `IsThisWarMode`.
    if (!m_firstFrameSeen) {
        m_firstFrameSeen = true;
        if (IsThisWarMode == 0) startSequence(timedApGrants());
    }
}

void GameplayController::showCounters() {
    setCount(ApCounter, APscore);
    setCount(EnemyApCounter, EnemyApScore);
    setCount(EnemyCounter_Text, EnemyDeathCount);
    setCount(TeamCounter_Text, TeamDeathCount);
    setCount(MoneyCounter, money);
    setCount(DEnemyCounter_Text, EnemyDeathCount);
    setCount(DTeamCounter_Text, TeamDeathCount);
}

// Grants at 60 and 120 seconds come whatever happens in the battle, provided `numberOfSpawns`
// still holds the expected 0 and then 1. From 180 seconds on, the loop wakes once a minute and
// pays only after a quiet minute.
Sequence GameplayController::timedApGrants() {
    co_await wait(kGrantDelay);
    if (numberOfSpawns == 0) {
        numberOfSpawns = 1;
        grant(ApAmountAfterTime, EnemyAmountAfterTime);
    }
    co_await wait(kGrantDelay);
    if (numberOfSpawns == 1) {
        grant(ApAmountAfterTime, EnemyAmountAfterTime);
        numberOfSpawns = 2;
    }
    for (;;) {
        co_await wait(kGrantDelay);
        // With the last death at 130, the wake at 180 sees 50 quiet seconds and skips; the one at
        // 240 sees 110 and pays. The small margin keeps a gap of exactly one minute from failing
        // through floating-point rounding.
        if (world().time().now() - m_lastActivity < kGrantDelay - 1e-6) continue;
        grant(ApAmountAfterTime, EnemyAmountAfterTime);
        // The grant itself restarts the quiet minute, so the next one is due a full delay later.
        noteActivity();
    }
}

void GameplayController::grant(int ours, int theirs) {
    EnemyApScore = saturatingAdd(EnemyApScore, theirs);
    APscore = saturatingAdd(APscore, ours);
}

void GameplayController::noteActivity() { m_lastActivity = world().time().now(); }

// War mode gives both sides our grant.
void GameplayController::AddApForWarMode() { grant(ApAmountAfterTime, ApAmountAfterTime); }

// Only ever hides locks, so it can be called again after an unlock. A counter of 1 or more means
// unlocked; without a GameManager the locks stay as the scene has them.
void GameplayController::TeamUnlocked() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (gm->GatlingLock >= 1) setActive(GatlingLock, false);
    if (gm->ArmouredLock >= 1) setActive(ArmouredLock, false);
    if (gm->CannoneerLock >= 1) setActive(CannoneerLock, false);
    if (gm->BoomerLock >= 1) setActive(BoomerLock, false);
}

void GameplayController::EnemyDied() {
    noteActivity();
    EnemyDeathCount += 1;
    setCount(EnemyCounter_Text, EnemyDeathCount);
    setCount(DEnemyCounter_Text, EnemyDeathCount);
    money = saturatingAdd(money, world().random().range(1, 4));
    reportCounters();
}

void GameplayController::TeamDied() {
    noteActivity();
    TeamDeathCount += 1;
    setCount(TeamCounter_Text, TeamDeathCount);
    setCount(DTeamCounter_Text, TeamDeathCount);
    reportCounters();
}

// Takes a percentage and fills the bar by a fraction, so 75 becomes 0.75. This moves the bar only;
// the stars go by the value given to `fenceLeft`. The call also counts as activity and puts off
// the next quiet-minute grant.
void GameplayController::PlayerLifeCounter(float fillPercentage) {
    noteActivity();
    if (Image* bar = playerLife.get()) bar->setFillAmount(fillPercentage / 100.0f);
}

void GameplayController::EnemyLifeCounter(float fillPercentage) {
    noteActivity();
    if (Image* bar = enemyLife.get()) bar->setFillAmount(fillPercentage / 100.0f);
}

// Banks nothing: the coins wait for the video or for quitting. If an outcome was reported earlier,
// that one stands.
void GameplayController::GameOver() {
    setActive(gameOverPanel, true);
    world().time().setTimeScale(0.0f);
    reportOutcome("defeat");
}

// A finished battle is left only through its end panel's own buttons: pausing it, or
// resuming from a pause, must not set its time running again.
bool GameplayController::battleEnded() const {
    const auto shown = [](const ObjectRef& panel) {
        const GameObject* o = panel.get();
        return o && o->activeInHierarchy();
    };
    return shown(VictoryPanel) || shown(gameOverPanel);
}

// After the frame's updates, so that the panel a fence opened this frame already shows what
// the battle has earned when it is first drawn.
void GameplayController::lateUpdate() {
    // `m_victorySeen` lets the payout through once, although the panel stays up for many frames.
    if (!m_victorySeen && battleWon()) onVictory();
    showRewards();
}

bool GameplayController::battleWon() const { return VictoryPanel && VictoryPanel->activeInHierarchy(); }

void GameplayController::PauseGame() {
    if (battleEnded()) return;
    setActive(pausePanel, true);
    world().time().setTimeScale(0.0f);
    clickSound();
}

void GameplayController::ResumeGame() {
    // After the battle's end only the clock is left alone; the pause panel still closes.
    if (!battleEnded()) world().time().setTimeScale(1.0f);
    setActive(pausePanel, false);
    clickSound();
}

void GameplayController::QuitGame() {
    world().time().setTimeScale(1.0f);
    clickSound();
    // The player may quit before `lateUpdate` has noticed the victory, so the win is settled here
    // first; otherwise `bankCoins` would miss the victory coins.
    if (!m_victorySeen && battleWon()) onVictory();
    bankCoins();
    world().scenes().load(0);
}

// Does not bank, so coins the video has not already banked are lost with this battle.
void GameplayController::RestartLevel() {
    world().time().setTimeScale(1.0f);
    world().scenes().load(world().scenes().active().buildIndex);
    setActive(gameOverPanel, false);
}

// Works once per battle. Doubling must come before banking: 40 coins become 80 and 80 are banked,
// after which quitting finds 80 - 80 = 0 left to add.
void GameplayController::DoubleReward() {
    if (m_rewardTaken) return;
    m_rewardTaken = true;
    setActive(AdNotLoadedPanel, false); // a press that found no video said so; this one found one
    money = saturatingAdd(money, money);
    bankCoins();
    sayRestartKeepsCoins();
    offerVideo();
    showRewards();
    reportCounters();
}

// Both limits are inclusive: 70 gives three stars, 69 gives two, 35 gives two, and 34 or even 0
// gives one, since any win earns a star.
int GameplayController::starsFor(float fenceLeftPercent) {
    if (fenceLeftPercent >= kThreeStars) return 3;
    if (fenceLeftPercent >= kTwoStars) return 2;
    return 1;
}

// The battle is won: it pays its own coins on top of the kills', and earns its stars for the
// fence left, all shown on the panel before the player chooses what to do with them.
void GameplayController::onVictory() {
    m_victorySeen = true;
    money = saturatingAdd(money, victoryCoins);
    m_stars = starsFor(m_fenceLeft);
    // Lights the first `m_stars` images and dims the rest: with two stars, indexes 0 and 1 turn
    // white and index 2 goes dark.
    for (std::size_t i = 0; i < m_starImages.size(); ++i)
        if (Image* star = m_starImages[i].get())
            star->color =
                static_cast<int>(i) < m_stars ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.25f, 0.2f, 0.15f, 0.45f};
    RunReport& report = world().report();
    report.set("stars", m_stars);
    report.set("fenceLeft", static_cast<double>(m_fenceLeft));
    showRewards();
    reportCounters();
}

void GameplayController::showRewards() {
    setCount(MoneyCounter, money);
    if (Text* coins = m_coinsLine.get()) coins->setText(std::to_string(money));
    if (Text* doubled = m_doubledLine.get())
        doubled->setText(m_rewardTaken ? "Doubled by the video!"
                                       : "The video doubles them to " + std::to_string(saturatingAdd(money, money)));
}

// Both end panels offer the video: AdButton and its namesake on the other panel.
void GameplayController::findVideoButtons() {
    // With no `AdButton` set the list stays empty and `offerVideo` has nothing to switch.
    m_videoButtons.clear();
    GameObject* button = AdButton.get();
    if (!button) return;
    m_videoButtons.emplace_back(button);
    // `AdButton` is already in the list, so it is passed as the exception and not added twice if
    // it sits under one of these panels.
    for (const ObjectRef& panel : {gameOverPanel, VictoryPanel})
        if (GameObject* p = panel.get()) collectNamed(*p, button->name(), button, m_videoButtons);
}

// Searches all levels below `under`, but does not test `under` itself. A match is searched too, so
// nested namesakes are also found.
void GameplayController::collectNamed(GameObject& under, const std::string& name, const GameObject* except,
                                      std::vector<ObjectRef>& out) {
    for (GameObject* child : under.children()) {
        if (child->name() == name && child != except) out.emplace_back(child);
        collectNamed(*child, name, except, out);
    }
}

// The video banks the doubled coins at once, so a restart from the end panel no longer loses
// them: its label stops saying it does.
void GameplayController::sayRestartKeepsCoins() {
    std::vector<ObjectRef> restarts;
    for (const ObjectRef& panel : {gameOverPanel, VictoryPanel})
        if (GameObject* p = panel.get()) collectNamed(*p, "RestartButton", nullptr, restarts);
    for (const ObjectRef& restart : restarts) {
        GameObject* button = restart.get();
        GameObject* label = button ? button->findChild("Label") : nullptr;
        Text* text = label ? label->getComponent<Text>() : nullptr;
        // A missing button, label or text ends up as `npos`, which is what guards the use of
        // `text` below. The label is cut at the phrase, so "Restart, coins lost" becomes "Restart,
        // coins kept" and anything after the phrase is dropped.
        const std::size_t lost = text ? text->text.find("coins lost") : std::string::npos;
        if (lost != std::string::npos) text->setText(text->text.substr(0, lost) + "coins kept");
    }
}

// The video doubles the coins, so it is offered only while there are coins to double and
// only until it has been taken.
void GameplayController::offerVideo() {
    // Runs every frame, so a button is switched only when its state differs from the wanted one.
    const bool offered = money > 0 && !m_rewardTaken;
    for (const ObjectRef& b : m_videoButtons)
        if (GameObject* button = b.get(); button && button->activeSelf() != offered) button->setActive(offered);
}

// Adds just the difference since the last banking, which makes repeated calls harmless to the
// total. Without a GameManager nothing is marked as banked.
void GameplayController::bankCoins() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->UpgradePoints = saturatingAdd(gm->UpgradePoints, money - m_bankedCoins);
    m_bankedCoins = money;
    gm->SaveGameData();
}

void GameplayController::AdNotloaded() { setActive(AdNotLoadedPanel, true); }

void GameplayController::CompletedMission(int n) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || n < 1 || n > kMissionCount) return;
    gm->completedMission(n) = saturatingAdd(gm->completedMission(n), 1);
    // `m_stars` is 0 until `onVictory` has run, and this call can come before the frame's
    // `lateUpdate`. The victory panel must already be up for the stars to be counted here.
    if (!m_victorySeen && battleWon()) onVictory();
    gm->earnStars(n, m_stars);
    gm->SaveGameData();
}

// Raises the saved AP, not this battle's `APscore`; the extra 100 shows up when a later battle's
// `start` adds the saved amount.
void GameplayController::addAP() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->APScore = saturatingAdd(gm->APScore, 100);
    gm->SaveGameData();
}

void GameplayController::startTutorial() { world().time().setTimeScale(0.0f); }

void GameplayController::endTutorial() { world().time().setTimeScale(1.0f); }

void GameplayController::ActivateReloadingText() { setActive(ReloadingText, true); }

// The first caller fixes both the outcome and the end time, measured from `m_battleStart`.
void GameplayController::reportOutcome(const std::string& outcome) {
    if (m_outcomeReported) return;
    m_outcomeReported = true;
    RunReport& report = world().report();
    report.set("outcome", outcome);
    report.set("endTime", world().time().now() - m_battleStart);
}

void GameplayController::reportCounters() {
    RunReport& report = world().report();
    report.set("kills", EnemyDeathCount);
    report.set("casualties", TeamDeathCount);
    report.set("coins", money);
}

void GameplayController::clickSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ClickButtonSound();
}

void GameplayController::onDisable() { instance = {}; }

void GameplayController::onDestroy() { instance = {}; }

} // namespace palisade
