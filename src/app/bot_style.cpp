/*
 * Turns words into bot settings by exact, case-sensitive match.
 */
#include "app/bot_style.h"

namespace palisade {

std::optional<BotSkill> botSkillNamed(const std::string& name) {
    if (name == "novice") return BotSkill::Novice;
    if (name == "casual") return BotSkill::Casual;
    if (name == "expert") return BotSkill::Expert;
    return std::nullopt;
}

bool setBotTools(const std::string& name, BotStyle& style) {
    if (name != "both" && name != "troops" && name != "shots") return false;
    // Each tool stays on unless the other was named alone; an unknown word has already returned,
    // leaving `style` untouched.
    style.troops = name != "shots";
    style.shots = name != "troops";
    return true;
}

} // namespace palisade
