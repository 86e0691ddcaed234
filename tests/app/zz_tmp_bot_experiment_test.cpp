/*
 * Plays scenes 1, 16 and 32 with the bot for each of four weapon choices and prints its
 * statistics; it asserts nothing, so a run that never records a result still passes.
 */
#include <gtest/gtest.h>
#include "app/bot_player.h"
#include "app/game_types.h"
#include "app/headless_game.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "platform/content_library.h"
#include "platform/memory_store.h"
#include "platform/type_registry.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"
#include "platform/world.h"
namespace palisade {
TEST(TmpBot, Experiment) {
    static TypeRegistry types; registerGameTypes(types);
    ContentLibrary content(types, PALISADE_TEST_CONTENT_DIR);
    for (int choice : {0, 1, 2, 3}) for (int scene : {1, 16, 32}) {
        MemoryStore store;
        HeadlessGame game(content, store, 7);
        game.boot(0);
        // Set before the battle scene is loaded, so it starts with these values in place.
        GameManager::instance->currentWeapon = choice;
        GameManager::instance->ArmouredLock = 1;
        game.engine().loadSceneNow(scene);
        BotPlayer bot(game.world(), game.input());
        // The limit is 54000 frames, 15 minutes at 60 a second; a printed time of 900.0 with
        // recorded 0 means it ran out.
        int f = 0;
        for (; f < 900 * 60; ++f) { bot.act(); game.runFrames(1); if (bot.stats().recorded) break; }
        auto& s = bot.stats();
        printf("choice %d scene %d: t=%.1f shots %d troops %d recharges %d stabs %d switches %d recorded %d\n", choice, scene, f / 60.0, s.shots, s.troops, s.recharges, s.stabs, s.switches, s.recorded);
    }
}
}
