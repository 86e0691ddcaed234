#pragma once

#include "app/bot_style.h"

namespace palisade {

// What a skill of the built-in player can do with its eyes and its one hand. Times are game
// seconds, distances canvas pixels (the 1280x720 reference canvas).
struct BotLimits {
    // From a new target showing up (or the last one falling) to the hand starting for it.
    double reactionMin = 0.0;
    double reactionMax = 0.0;
    // From the gun being ready again to the next shot at the same target.
    double refireMin = 0.0;
    double refireMax = 0.0;
    // How fast the pointer travels to where it is going; 0: it is there at once.
    float handSpeed = 0.0f;
    // How long a finger stays down for a tap.
    double tapHold = 0.0;
    // The least time between two taps of the finger (a shot, a troop, the cartridge, the
    // bayonet). Zero: several in one frame, as no person can.
    double tapGap = 0.0;
    // The spread (one standard deviation) of where a tap lands around the point meant: a
    // little wherever it goes, more the further the hand travelled to get there.
    float aimErrorBase = 0.0f;
    float aimErrorPerPixel = 0.0f;
    // Exact lead from the target's speed and the shot's flight (no person can), or a guess:
    // this many world units ahead of a man on the march.
    bool exactLead = false;
    float guessedLead = 0.0f;
    // Whether a bomber and a gun are seen as the threats they are and shot first.
    bool threatsFirst = false;
    // A new target is taken only when it is this much nearer the fence than the one in hand
    // (world units): a person does not flick between two men side by side.
    float switchMargin = 0.0f;
    // Between two troop purchases.
    double purchaseGap = 0.0;
    // After sending a dear troop (any but a red coat), before the next: the player watches
    // what it does.
    double dearTroopGap = 20.0;
    // AP a dear troop must leave in hand: while AP is short, red coats (the most men for the
    // AP) and rounds win more than a dear man.
    int dearTroopSpare = 20;
    // Between two stabs of the bayonet.
    double stabGap = 0.0;
    // Whether the price of a belt is always kept back from red coats, not only once the belt
    // runs low or kegs rise: after the second AP grant no more AP comes, and a dry gun then
    // stays dry.
    bool keepsBeltPrice = false;
};

// The limits of each skill, fixed: the same skill plays the same way in every run.
const BotLimits& limitsOf(BotSkill skill);

} // namespace palisade
