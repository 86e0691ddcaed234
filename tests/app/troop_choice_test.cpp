// How each skill spends AP on troops: a table of what the player sees and what it sends.

#include "app/troop_choice.h"

#include <gtest/gtest.h>

namespace palisade {
namespace {

using K = TroopKind;

TroopSituation seeing(int ap, std::initializer_list<K> ready, int foot = 0, int armoured = 0, int guns = 0,
                      int bombers = 0) {
    TroopSituation s;
    s.ap = ap;
    s.keep = 0;
    for (K k : ready) s.ready[static_cast<int>(k)] = true;
    s.foes = {foot, armoured, guns, bombers};
    return s;
}

TEST(TroopChoice, AnOldHandAnswersWhatTheEnemyFieldsAndSendsRedCoatsOtherwise) {
    const auto all = {K::RedCoat, K::Armoured, K::Cannoneer, K::Bomber, K::Gatling};
    struct Case {
        const char* what;
        TroopSituation s;
        std::optional<K> sent;
    } cases[] = {
        {"guns: a keg-runner runs into them", seeing(60, all, 1, 0, 1), K::Bomber},
        {"guns, no keg-runners bought: armoured men", seeing(60, {K::RedCoat, K::Armoured}, 1, 0, 1), K::Armoured},
        {"armoured men: cannoneers", seeing(60, all, 1, 1), K::Cannoneer},
        {"a crowd: a Gatling crew", seeing(60, all, 4), K::Gatling},
        {"a few men on foot: red coats", seeing(30, {K::RedCoat, K::Gatling}, 2), K::RedCoat},
        {"an answer too dear: red coats", seeing(20, {K::RedCoat, K::Gatling}, 4), K::RedCoat},
        {"nothing bought but red coats", seeing(60, {K::RedCoat}, 0, 2, 2), K::RedCoat},
        {"red coats cooling down, nothing to answer", seeing(10, {K::Gatling}, 1), std::nullopt},
        {"AP piled up, nothing to answer: the dearest", seeing(60, all), K::Gatling},
        {"not a red coat's worth of AP", seeing(1, all, 3), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseTroop(TroopRule::Answer, c.s, std::nullopt), c.sent) << c.what;

    // A mix: the second answer after the first went out.
    EXPECT_EQ(chooseTroop(TroopRule::Answer, seeing(60, all, 1, 0, 1), K::Bomber), K::Armoured);

    // The dear kinds leave the AP to keep in hand; red coats may spend it.
    TroopSituation keeping = seeing(30, {K::RedCoat, K::Gatling}, 5);
    keeping.keep = 10;
    EXPECT_EQ(chooseTroop(TroopRule::Answer, keeping, std::nullopt), K::RedCoat);
    keeping.ap = 35;
    EXPECT_EQ(chooseTroop(TroopRule::Answer, keeping, std::nullopt), K::Gatling);
    // One dear troop at a time: until the last has been watched at work, red coats.
    keeping.dearAllowed = false;
    EXPECT_EQ(chooseTroop(TroopRule::Answer, keeping, std::nullopt), K::RedCoat);
}

TEST(TroopChoice, ANewcomerPressesEachDearButtonItCanPayForInTurn) {
    TroopSituation s = seeing(35, {K::RedCoat, K::Armoured, K::Gatling});
    s.keep = 10;
    EXPECT_EQ(chooseTroop(TroopRule::EachInTurn, s, std::nullopt), K::Armoured);
    EXPECT_EQ(chooseTroop(TroopRule::EachInTurn, s, K::Armoured), K::Gatling);
    EXPECT_EQ(chooseTroop(TroopRule::EachInTurn, s, K::Gatling), K::Armoured);
    s.ap = 30; // the Gatling crew's price, but not the AP to keep beside it
    EXPECT_EQ(chooseTroop(TroopRule::EachInTurn, s, K::Armoured), K::Armoured);
    s.ap = 20; // no dear kind with AP kept beside it: a red coat
    EXPECT_EQ(chooseTroop(TroopRule::EachInTurn, s, K::Armoured), K::RedCoat);
    s.ap = 35;
    s.dearAllowed = false;
    EXPECT_EQ(chooseTroop(TroopRule::EachInTurn, s, K::Armoured), K::RedCoat);
    EXPECT_EQ(chooseTroop(TroopRule::EachInTurn, seeing(1, {K::RedCoat, K::Armoured}), std::nullopt), std::nullopt);
}

} // namespace
} // namespace palisade
