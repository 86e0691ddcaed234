#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace palisade {

// How well the built-in player plays. The expert is the upper bound: it reacts at once, its
// pointer jumps to the target and it leads its shots exactly. The casual player has a
// person's limits (a reaction time, one finger that travels at a hand's speed, aim that
// strays the further it moves) and is the reference for balance; the novice is a newcomer,
// slower and wider still.
enum class BotSkill { Novice, Casual, Expert };

// What the built-in player is like and which of its tools it uses. Using only troops or only
// shots shows how far each tool carries a battle on its own.
struct BotStyle {
    BotSkill skill = BotSkill::Expert;
    bool troops = true; // buys troops
    bool shots = true; // fires, stabs and buys rounds
    std::uint64_t seed = 1; // of its own hand's wobble, apart from the game's random numbers
};

// "novice", "casual" or "expert"; nothing for any other word.
std::optional<BotSkill> botSkillNamed(const std::string& name);
// "both", "troops" or "shots" into `style`; false for any other word.
bool setBotTools(const std::string& name, BotStyle& style);

} // namespace palisade
