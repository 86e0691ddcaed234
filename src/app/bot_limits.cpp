#include "app/bot_limits.h"

namespace palisade {

namespace {

// The upper bound: it sees and acts in the same frame, its pointer jumps, its aim is exact.
constexpr BotLimits kExpert = [] {
    BotLimits l;
    l.exactLead = true;
    l.threatsFirst = true;
    l.purchaseGap = 1.0;
    l.stabGap = 0.6;
    l.keepsBeltPrice = true;
    return l;
}();

// A person who has played a few battles: a reaction time of 0.4 to 0.8 s, a hand that
// crosses the screen in about half a second, taps a good 0.3 s apart, and aim that strays
// by a couple of per cent of the way the hand travelled.
constexpr BotLimits kCasual = [] {
    BotLimits l;
    l.reactionMin = 0.4;
    l.reactionMax = 0.8;
    l.refireMin = 0.15;
    l.refireMax = 0.35;
    l.handSpeed = 2400.0f;
    l.tapHold = 0.08;
    l.tapGap = 0.3;
    l.aimErrorBase = 5.0f;
    l.aimErrorPerPixel = 0.03f;
    l.guessedLead = 0.3f;
    l.threatsFirst = true;
    l.switchMargin = 1.0f;
    l.purchaseGap = 1.5;
    l.stabGap = 0.8;
    return l;
}();

// Someone new to the game: slow to see, slow to move, wide of the mark, no lead, and not yet
// aware that a bomber or a gun matters more than the man in front.
constexpr BotLimits kNovice = [] {
    BotLimits l;
    l.reactionMin = 0.7;
    l.reactionMax = 1.3;
    l.refireMin = 0.5;
    l.refireMax = 1.5;
    l.handSpeed = 1500.0f;
    l.tapHold = 0.12;
    l.tapGap = 0.45;
    l.aimErrorBase = 10.0f;
    l.aimErrorPerPixel = 0.06f;
    l.switchMargin = 1.5f;
    l.purchaseGap = 0.25;
    l.dearTroopGap = 45.0; // tries a new button now and then
    l.dearTroopSpare = 5; // and keeps little back
    l.stabGap = 1.5;
    return l;
}();

} // namespace

const BotLimits& limitsOf(BotSkill skill) {
    switch (skill) {
    case BotSkill::Novice: return kNovice;
    case BotSkill::Casual: return kCasual;
    case BotSkill::Expert: break;
    }
    return kExpert;
}

} // namespace palisade
