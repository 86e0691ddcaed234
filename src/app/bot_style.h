#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace palisade {

// How well the built-in player plays: an expert reacts at once, leads its shots and buys
// the strongest troops it can; a novice plays like someone new to the game.
enum class BotSkill { Novice, Expert };

// What the built-in player is like and which of its tools it uses. Using only troops or only
// shots shows how far each tool carries a battle on its own.
struct BotStyle {
    BotSkill skill = BotSkill::Expert;
    bool troops = true; // buys troops
    bool shots = true; // fires, stabs and buys rounds
    std::uint64_t seed = 1; // of its own hand's wobble, apart from the game's random numbers
};

// "novice" or "expert"; nothing for any other word.
std::optional<BotSkill> botSkillNamed(const std::string& name);
// "both", "troops" or "shots" into `style`; false for any other word.
bool setBotTools(const std::string& name, BotStyle& style);

} // namespace palisade
