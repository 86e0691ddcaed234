#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>

namespace palisade {

namespace {

// A day of game time is far past any battle; beyond that (or not a number at all) a run would
// simply never end.
constexpr double kMaxSeconds = 86400.0;

// CLI11's own range check would print the double limit in full (309 digits).
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // strtod accepts "nan" and "inf", so the finite test is needed beside the range; the end
        // pointer turns away trailing text such as "10s".
        if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > kMaxSeconds)
            return "expected seconds from 0 to 86400, found " + text;
        return {};
    },
    "SECONDS (0 to 86400)");

// Digits only: the unsigned parse would take "-1" as the largest seed.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // Between 20-digit strings, text order is number order, so "18446744073709551616" is
        // refused without a conversion that could overflow. 21 digits are refused even with
        // leading zeros.
        const bool fits = text.size() < 20 || (text.size() == 20 && text <= "18446744073709551615");
        if (!digits || !fits) return "expected a whole number from 0 to 18446744073709551615, found " + text;
        return {};
    },
    "SEED (0 to 2^64-1)");

// Digits only: CLI11 would also read " 1" and "0x3" as numbers.
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
            return "expected a whole number written in digits, found \"" + text + "\"";
        return {};
    },
    "N");

// An empty folder name would silently mean the default one.
const CLI::Validator kFolder(
    [](std::string& text) -> std::string { return text.empty() ? "expected a folder, found an empty name" : ""; },
    "DIR");

} // namespace

std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Palisade: hold the fence, break theirs."};
    auto* scene = app.add_option("--scene", out.scene, "Build index of the scene to start in (0 is the main menu)")
                      ->check(kWholeNumber)
                      ->check(CLI::Range(0, 36)); // 36 is the keg drill, which the menu does not offer
    auto* headless = app.add_flag("--headless", out.headless, "Run without a window or sound, on a fixed 1/60 s step");
    app.add_option("--seconds", out.seconds, "Game seconds to run before leaving (headless, screenshots)")
        ->check(kSeconds);
    app.add_option("--seed", out.seed, "Seed of the run's random numbers; same seed, same battle")->check(kSeed);
    app.add_option("--data-dir", out.dataDir, "Folder of the progress store (default: $XDG_DATA_HOME/palisade)")
        ->check(kFolder);
    app.add_option("--content", out.contentDir, "Folder of the game's content (default: found automatically)")
        ->check(kFolder);
    auto* bot = app.add_flag("--bot", out.bot, "Let the built-in player play the battle");
    auto* campaign = app.add_flag("--campaign", out.campaign,
                                  "Let the built-in player play the campaign from the menu, one JSON line per battle")
                         ->excludes(bot)
                         ->excludes(scene);
    app.add_flag("--no-ads", out.noAds, "Never have a rewarded video ready");
    // A headless run draws nothing, so it has no frame to save.
    app.add_option("--screenshot", out.screenshot, "Render the frame at --seconds to this PNG file and leave")
        ->excludes(headless);
    std::string skill = "expert";
    app.add_option("--bot-skill", skill,
                   "How well the built-in player plays: novice, casual (a person's limits, the reference for balance) "
                   "or expert")
        ->check(CLI::IsMember({"novice", "casual", "expert"}));
    std::string tools = "both";
    app.add_option("--bot-uses", tools, "The built-in player's tools: both, troops (no shots) or shots (no troops)")
        ->check(CLI::IsMember({"both", "troops", "shots"}));
    // The campaign's player chooses its own weapon in the armoury.
    app.add_option("--weapon", out.weapon,
                   "Armoury weapon in hand for a --scene battle: 0 musket, 1 long rifle, 2 Gatling gun, 3 cannon")
        ->check(kWholeNumber)
        ->check(CLI::Range(0, 3))
        ->needs(scene)
        ->excludes(campaign);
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
