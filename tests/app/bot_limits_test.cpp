// The built-in player's limits, watched frame by frame in a headless battle on the shipped
// content: what its pointer and its finger do, and what it costs to look at the field.

#include "app/bot_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/bot_limits.h"
#include "game/headless_game.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "platform/time/game_time.h"
#include "shipped_content.h"

namespace palisade {
namespace {

// Every troop kind bought, every mission open: the battle offers the bot all its buttons.
void buyEverything(MemoryStore& store) {
    for (const char* key : {"ArmouredLock", "CannoneerLock", "BoomerLock", "GatlingLock"}) store.setInt(key, 1);
    store.setInt("FenceHealth", 200);
    for (int n = 1; n <= 32; ++n) store.setInt("lvl" + std::to_string(n) + "completed", 1);
}

struct Watched {
    std::vector<double> shots, troops; // game times at which each went off
    float fastestPointer = 0.0f; // canvas pixels a second, the most in one frame
    double firstShot = -1.0;
};

Watched watch(BotSkill skill, int scene, double seconds) {
    MemoryStore store;
    buyEverything(store);
    HeadlessGame game(test::shippedContent(), store, 5);
    game.boot(scene);
    BotStyle style;
    style.skill = skill;
    style.seed = 5;
    BotPlayer bot(game.world(), game.input(), style);
    Watched w;
    Vec2 pointer = game.input().pointerPosition();
    const auto frames = static_cast<int>(seconds / GameTime::kFixedStep);
    for (int i = 0; i < frames; ++i) {
        const int shots = bot.stats().shots, troops = bot.stats().troops;
        bot.act();
        game.runFrames(1);
        const double t = game.world().time().now();
        if (bot.stats().shots > shots) w.shots.push_back(t);
        if (bot.stats().troops > troops) w.troops.push_back(t);
        const Vec2 p = game.input().pointerPosition();
        const float moved = std::hypot(p.x - pointer.x, p.y - pointer.y) / GameTime::kFixedStep;
        if (i > 0) w.fastestPointer = std::max(w.fastestPointer, moved);
        pointer = p;
    }
    return w;
}

// A person's one finger: the pointer travels at a hand's speed, and a troop press and a shot
// never come within 0.3 s of each other, let alone in one frame. The expert has no such
// limits: its pointer jumps.
TEST(BotLimits, APersonsFingerTravelsAndDoesOneThingAtATime) {
    for (BotSkill skill : {BotSkill::Casual, BotSkill::Novice}) {
        SCOPED_TRACE(static_cast<int>(skill));
        const Watched w = watch(skill, 20, 90.0);
        ASSERT_GT(w.shots.size(), 10u);
        ASSERT_GT(w.troops.size(), 3u);
        EXPECT_LE(w.fastestPointer, 2500.0f);
        EXPECT_GT(w.fastestPointer, 500.0f) << "the hand does move";
        double closest = 1e9;
        for (double s : w.shots)
            for (double t : w.troops) closest = std::min(closest, std::abs(s - t));
        EXPECT_GE(closest, 0.3 - 1e-6);
    }
    EXPECT_GT(watch(BotSkill::Expert, 20, 30.0).fastestPointer, 2500.0f);
}

// Each skill's reaction: from the first enemy coming into view to the first shot at him.
TEST(BotLimits, ASkillWithAReactionTimeShootsNoSoonerThanItAllows) {
    for (BotSkill skill : {BotSkill::Casual, BotSkill::Novice}) {
        MemoryStore store;
        HeadlessGame game(test::shippedContent(), store, 3);
        game.boot(2);
        BotStyle style;
        style.skill = skill;
        style.troops = false;
        BotPlayer bot(game.world(), game.input(), style);
        BotSight eyes(game.world());
        double seen = -1.0, shot = -1.0;
        for (int i = 0; i < static_cast<int>(40.0 / GameTime::kFixedStep) && shot < 0.0; ++i) {
            eyes.look(GameTime::kFixedStep);
            if (seen < 0.0 && !eyes.foes().empty()) seen = game.world().time().now();
            const int shots = bot.stats().shots;
            bot.act();
            game.runFrames(1);
            if (bot.stats().shots > shots) shot = game.world().time().now();
        }
        ASSERT_GE(seen, 0.0);
        ASSERT_GE(shot, 0.0);
        EXPECT_GE(shot - seen, limitsOf(skill).reactionMin) << static_cast<int>(skill);
    }
}

// Once the battle runs, the bot looks nothing up by name, and tells each soldier apart once,
// not once a frame.
TEST(BotLimits, ABattleUnderWayCostsNoNameLookUpsAndEachSoldierIsToldApartOnce) {
    for (BotSkill skill : {BotSkill::Expert, BotSkill::Casual}) {
        MemoryStore store;
        buyEverything(store);
        HeadlessGame game(test::shippedContent(), store, 7);
        game.boot(24);
        BotStyle style;
        style.skill = skill;
        BotPlayer bot(game.world(), game.input(), style);
        for (int i = 0; i < 60; ++i) {
            bot.act();
            game.runFrames(1);
        }
        std::uint64_t botLookUps = 0;
        const int frames = static_cast<int>(60.0 / GameTime::kFixedStep);
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t before = game.world().nameLookups();
            bot.act();
            botLookUps += game.world().nameLookups() - before;
            game.runFrames(1);
        }
        EXPECT_EQ(botLookUps, 0u) << static_cast<int>(skill);
        const auto spawned = game.engine().report().fields().value("enemiesSpawned", 0);
        EXPECT_GT(spawned, 5);
        EXPECT_LE(bot.soldiersSeen(), static_cast<std::uint64_t>(spawned)) << static_cast<int>(skill);
        EXPECT_GT(bot.soldiersSeen(), 0u);
    }
}

} // namespace
} // namespace palisade
