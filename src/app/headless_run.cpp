/*
 * Boots a scene and steps it by fixed frames with one of three drivers: a campaign player, a bot,
 * or nobody. The asked seconds become a frame count, and each loop looks for a stop signal before
 * a frame, so a run ends between two frames. A campaign writes its own lines as it goes; the other
 * two end in one JSON line that joins the run's options to the engine's report, where the bot has
 * left its counts.
 */
#include "app/headless_run.h"

#include <cmath>
#include <ostream>

#include "app/app_options.h"
#include "app/bot_player.h"
#include "app/campaign_player.h"
#include "app/stop_signal.h"
#include "game/headless_game.h"
#include "platform/store/key_value_store.h"

namespace palisade {

namespace {

// The built-in player acts before every frame, on what the frame before left.
void runWithBot(HeadlessGame& game, double seconds, const BotStyle& style) {
    BotPlayer bot(game.world(), game.input(), style);
    // Rounding, not truncating, keeps the last frame when the division lands a hair below a whole
    // number: were the step 0.02, a quotient of 499.9999 would still give 500 frames.
    const auto frames = static_cast<std::uint64_t>(std::llround(seconds / GameTime::kFixedStep));
    for (std::uint64_t i = 0; i < frames && !stopRequested(); ++i) {
        bot.act();
        game.runFrames(1);
        if (game.shell().quitRequested()) break;
    }
    const BotPlayer::Stats& s = bot.stats();
    RunReport& report = game.engine().report();
    nlohmann::ordered_json fielded;
    for (int k = 0; k < kTroopKinds; ++k) fielded[troopKindName(static_cast<TroopKind>(k))] = s.fielded[k];
    report.set("bot", nlohmann::ordered_json{{"shots", s.shots},
                                             {"troops", s.troops},
                                             {"fielded", fielded},
                                             {"recharges", s.recharges},
                                             {"stabs", s.stabs},
                                             {"switches", s.switches},
                                             {"recorded", s.recorded}});
}

// Until the campaign is won or stopped, or `seconds` of game time if given: one line per
// battle as it ends, then the summary.
void runCampaign(HeadlessGame& game, std::optional<double> seconds, const BotStyle& style, std::ostream& out) {
    CampaignPlayer campaign(
        game.world(), game.input(), [&out](const nlohmann::ordered_json& line) { out << line.dump() << std::endl; },
        style);
    const double limit = seconds.value_or(CampaignPlayer::kLongestCampaignSeconds);
    const auto frames = static_cast<std::uint64_t>(std::llround(limit / GameTime::kFixedStep));
    for (std::uint64_t i = 0; i < frames && !campaign.finished() && !stopRequested(); ++i) {
        campaign.act();
        game.runFrames(1);
        if (game.shell().quitRequested()) break;
    }
    out << campaign.summary().dump() << std::endl;
}

} // namespace

int runHeadless(const AppOptions& options, const ContentLibrary& content, KeyValueStore& store, std::ostream& out) {
    HeadlessGame game(content, store, options.seed);
    game.boot(options.scene, options.weapon);
    // A campaign wins over the bot when both are asked for, and it returns here because its
    // summary is already written.
    if (options.campaign) {
        runCampaign(game, options.seconds, options.botStyle, out);
        return 0;
    }
    const double seconds = options.seconds.value_or(10.0);
    if (options.bot) {
        runWithBot(game, seconds, options.botStyle);
    } else {
        const auto frames = static_cast<std::uint64_t>(std::llround(seconds / GameTime::kFixedStep));
        for (std::uint64_t i = 0; i < frames && !stopRequested() && !game.shell().quitRequested(); ++i)
            game.runFrames(1);
    }

    nlohmann::ordered_json line;
    line["scene"] = options.scene;
    line["seed"] = options.seed;
    line["seconds"] = seconds;
    // Taken from the game, not from the asked seconds, so a run stopped early still shows how far
    // it got.
    line["frames"] = game.framesRun();
    // Copied last: a report field that shares a name with one of the four above replaces its
    // value.
    for (const auto& [key, value] : game.engine().report().fields().items()) line[key] = value;
    out << line.dump() << std::endl;
    return 0;
}

} // namespace palisade
