#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace palisade {

std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Palisade: hold the fence, break theirs."};
    app.add_option("--scene", out.scene, "Build index of the scene to start in (0 is the main menu)")
        ->check(CLI::Range(0, 35));
    app.add_flag("--headless", out.headless, "Run without a window or sound, on a fixed 1/60 s step");
    app.add_option("--seconds", out.seconds, "Game seconds to run before leaving (headless, screenshots)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", out.seed, "Seed of the run's random numbers; same seed, same battle");
    app.add_option("--data-dir", out.dataDir, "Folder of the progress store (default: $XDG_DATA_HOME/palisade)");
    app.add_option("--content", out.contentDir, "Folder of the game's content (default: found automatically)");
    auto* bot = app.add_flag("--bot", out.bot, "Let the built-in player play the battle");
    app.add_flag("--campaign", out.campaign,
                 "Let the built-in player play the campaign from the menu, one JSON line per battle")
        ->excludes(bot)
        ->excludes("--scene");
    app.add_flag("--no-ads", out.noAds, "Never have a rewarded video ready");
    app.add_option("--screenshot", out.screenshot, "Render the frame at --seconds to this PNG file and leave");
    std::string skill = "expert";
    app.add_option("--bot-skill", skill, "How well the built-in player plays: novice or expert")
        ->check(CLI::IsMember({"novice", "expert"}));
    std::string tools = "both";
    app.add_option("--bot-uses", tools, "The built-in player's tools: both, troops (no shots) or shots (no troops)")
        ->check(CLI::IsMember({"both", "troops", "shots"}));
    app.add_option("--weapon", out.weapon,
                   "Armoury weapon in hand for a --scene battle: 0 musket, 1 long rifle, 2 Gatling gun, 3 cannon")
        ->check(CLI::Range(0, 3));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    out.botStyle.skill = botSkillNamed(skill).value_or(BotSkill::Expert);
    setBotTools(tools, out.botStyle);
    out.botStyle.seed = out.seed;
    return std::nullopt;
}

} // namespace palisade
