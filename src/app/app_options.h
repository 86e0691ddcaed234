#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/bot_style.h"

namespace palisade {

// What the command line asked for.
struct AppOptions {
    int scene = 0;
    bool headless = false;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::string dataDir; // empty: the default under $XDG_DATA_HOME
    std::string contentDir; // empty: found next to the binary or in the source tree
    bool bot = false;
    bool campaign = false;
    BotStyle botStyle; // its seed is the run's
    std::optional<int> weapon; // the armoury's weapon in hand for a battle started with --scene
    bool noAds = false;
    std::string screenshot;
};

// Parses argv. On --help or a usage error, prints what CLI11 says and returns the exit
// code to leave with; otherwise fills `out` and returns nothing.
std::optional<int> parseCommandLine(int argc, char** argv, AppOptions& out);

} // namespace palisade
