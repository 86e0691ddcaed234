// The built-in player across the whole game, on the shipped content in a headless game.

#include "app/campaign_player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "game/headless_game.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

namespace palisade {
namespace {

struct CampaignRun {
    std::vector<nlohmann::ordered_json> lines;
    nlohmann::ordered_json summary;
    int missionStarts = 0; // scene loads from the menu into a battle
};

// Runs the campaign until it ends by itself, or for at most `seconds` of game time.
CampaignRun runCampaign(MemoryStore& store, double seconds, std::uint64_t seed = 7) {
    HeadlessGame game(test::shippedContent(), store, seed);
    game.boot(0);
    CampaignRun run;
    CampaignPlayer campaign(game.world(), game.input(),
                            [&run](const nlohmann::ordered_json& line) { run.lines.push_back(line); });
    game.engine().scenes().addLoadedListener([&run](const SceneInfo& s, LoadSceneMode) {
        if (s.buildIndex != 0) ++run.missionStarts;
    });
    const auto frames = static_cast<long>(seconds / GameTime::kFixedStep);
    for (long i = 0; i < frames && !campaign.finished(); ++i) {
        campaign.act();
        game.runFrames(1);
    }
    run.summary = campaign.summary();
    return run;
}

TEST(Campaign, FromAFreshStoreItFightsOnUntilItWinsOrAMissionHoldsItUp) {
    MemoryStore store;
    const CampaignRun run = runCampaign(store, CampaignPlayer::kLongestCampaignSeconds);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.summary["battles"], static_cast<int>(run.lines.size()));
    int expected = 1, losses = 0, won = 0;
    for (const auto& line : run.lines) {
        // Missions in map order; a lost one is tried again until it is won or has held five tries.
        EXPECT_EQ(line["scene"], expected) << line.dump();
        for (const char* key : {"endTime", "kills", "casualties", "coins", "upgradePoints", "bought", "claimed"})
            EXPECT_TRUE(line.contains(key)) << key;
        if (line["outcome"] == "victory") {
            EXPECT_GE(store.getInt("lvl" + std::to_string(expected) + "completed"), 1) << expected;
            ++expected;
            ++won;
            losses = 0;
        } else {
            ++losses;
            EXPECT_LE(losses, CampaignPlayer::kTriesPerMission);
        }
    }
    EXPECT_EQ(run.summary["missionsWon"], won);
    EXPECT_EQ(won, 32) << "the shipped tuning lets the built-in player win the whole campaign";
    if (won == 32) {
        EXPECT_EQ(run.summary["campaign"], "complete");
    } else {
        EXPECT_EQ(run.summary["campaign"], "stopped");
        EXPECT_EQ(run.summary["stoppedAt"], expected);
        EXPECT_EQ(losses, CampaignPlayer::kTriesPerMission);
    }
    EXPECT_EQ(run.summary["Kills"], store.getInt("Kills"));
    EXPECT_EQ(run.summary["UpgradePoints"], store.getInt("UpgradePoints"));
}

TEST(Campaign, ClaimsWhatIsDueThenBuysFenceAndTroopsInTurnAndSavesUpForTheNext) {
    MemoryStore store;
    store.setInt("UpgradePoints", 1500);
    store.setInt("Kills", 100);
    store.setInt("lvl1completed", 1);
    const CampaignRun run = runCampaign(store, 5.0);
    EXPECT_EQ(store.getInt("ChallengeCompleted1"), 1);
    EXPECT_EQ(store.getInt("ChallengeCompleted11"), 1);
    EXPECT_EQ(store.getInt("ChallengeCompleted2"), 0);
    // 1500 + 100 + 50: the first two fence tiers and the armoured troops (500 each); the
    // cannoneers (1000) are next on the list and not yet affordable, so nothing after them
    // is bought either.
    EXPECT_EQ(store.getInt("FenceHealth"), 100);
    EXPECT_EQ(store.getInt("ArmouredLock"), 1);
    EXPECT_EQ(store.getInt("CannoneerLock"), 0);
    EXPECT_EQ(store.getInt("UpgradePoints"), 150);
    EXPECT_EQ(run.missionStarts, 1) << "then it opens mission 2, the first without a flag";
}

} // namespace
} // namespace palisade
