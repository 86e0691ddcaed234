#include "app/troop_choice.h"

namespace palisade {

namespace {

// A crowd of foot soldiers is worth a Gatling crew's bursts.
constexpr int kCrowd = 4;
// With this much AP in hand and nothing to answer, the dearest kind goes out: AP that piles
// up wins nothing.
constexpr int kPlenty = 40;

int foes(const TroopSituation& s, FoeKind k) { return s.foes[static_cast<int>(k)]; }
int at(TroopKind k) { return static_cast<int>(k); }
int price(const TroopSituation& s, TroopKind k) { return troopPrice(k) + (k == TroopKind::RedCoat ? 0 : s.keep); }
bool affordable(const TroopSituation& s, TroopKind k) {
    return s.ready[at(k)] && s.ap >= price(s, k) && (k == TroopKind::RedCoat || s.dearAllowed);
}

struct Answer {
    bool threat;
    TroopKind first, second; // what beats it, best first
};

// Answers a person learns: armoured men walk through the guns' fire and reach the crews
// that shoot our men down; a cannoneer's heavy ball fells an armoured man before he
// closes; a Gatling crew's burst mows a crowd down; a bomber's blast does for any of
// them.
std::optional<TroopKind> answer(const TroopSituation& s, std::optional<TroopKind> lastDear) {
    const Answer answers[] = {
        {foes(s, FoeKind::Gun) > 0, TroopKind::Bomber, TroopKind::Armoured},
        {foes(s, FoeKind::Armoured) > 0, TroopKind::Cannoneer, TroopKind::Bomber},
        {foes(s, FoeKind::Foot) + foes(s, FoeKind::Armoured) >= kCrowd, TroopKind::Gatling, TroopKind::Bomber},
    };
    for (const Answer& a : answers) {
        if (!a.threat) continue;
        // A mix: the second answer when the first went out last time.
        const bool again = lastDear == a.first;
        for (TroopKind k : {again ? a.second : a.first, again ? a.first : a.second})
            if (affordable(s, k)) return k;
    }
    if (s.ap >= kPlenty)
        for (TroopKind k : {TroopKind::Gatling, TroopKind::Armoured, TroopKind::Cannoneer, TroopKind::Bomber})
            if (affordable(s, k)) return k;
    if (affordable(s, TroopKind::RedCoat)) return TroopKind::RedCoat;
    return std::nullopt;
}

// The dear buttons in turn, the one after the last sent first; red coats when none will do.
std::optional<TroopKind> eachInTurn(const TroopSituation& s, std::optional<TroopKind> lastDear) {
    constexpr int kDear = kTroopKinds - 1; // every kind but the red coat, which is first
    const int after = lastDear ? at(*lastDear) : 0;
    for (int i = 0; i < kDear; ++i) {
        const auto k = static_cast<TroopKind>(1 + (after + i) % kDear);
        if (affordable(s, k)) return k;
    }
    if (affordable(s, TroopKind::RedCoat)) return TroopKind::RedCoat;
    return std::nullopt;
}

} // namespace

const char* troopKindName(TroopKind kind) { return troopFacts(kind).name; }

std::optional<TroopKind> chooseTroop(TroopRule rule, const TroopSituation& s, std::optional<TroopKind> lastDear) {
    return rule == TroopRule::Answer ? answer(s, lastDear) : eachInTurn(s, lastDear);
}

} // namespace palisade
