// The hub's cues that no game operation calls are heard at the moments the set-up gives them:
// animation events and effect bindings on the shipped battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "game/headless_game.h"
#include "platform/content/content_library.h"
#include "platform/objects/object_template.h"
#include "platform/objects/world.h"
#include "platform/store/memory_store.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"
#include "shipped_content.h"
#include "units/enemy_fence_health.h"
#include "units/foot_soldier.h"
#include "units/zombie_controller.h"

namespace palisade {
namespace {

// Each test gets its own battle, already started and with an empty sound log, and steps it in game
// time to the moment a sound is due.
class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before the boot, so the battle finds it there when it starts.
        store.setInt("lvl1completed", 1); // past the first battle's tutorial
        game.boot(1);
        game.runSeconds(1.0); // past the soldier's first draw of his weapon
        game.audio().clear();
    }
    // The clips played on `source` since the last look, and forgets them.
    std::vector<std::string> heardOn(const std::string& source) {
        std::vector<std::string> clips;
        for (const auto& p : game.audio().plays())
            if (p.source == source) clips.push_back(p.clip);
        // Empties the log for all sources, not just the one asked about. Sounds of one moment on
        // two sources cannot be read with two calls.
        game.audio().clear();
        return clips;
    }
    // Looked up at each call because a switch changes the current weapon; a reference kept from
    // before would point at the old one.
    WeaponController& weapon() {
        return *game.world().findWithTag("Player")->getComponent<WeaponManager>()->currentWeapon();
    }

    MemoryStore store;
    HeadlessGame game{test::shippedContent(), store, 3};
};

TEST_F(SoundCuesTest, SwitchStabReloadDeathAndAFallingFenceEachMakeTheirSound) {
    game.input().pressKey(113);
    game.runSeconds(0.3);
    EXPECT_EQ(heardOn("EquipSource"), std::vector<std::string>{"equip"});

    game.input().tapButton("Ammo");
    game.runSeconds(0.5);
    const auto stab = heardOn("PlayerAttackSource");
    ASSERT_EQ(stab.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // any of the swish clips will do.
    EXPECT_EQ(stab[0].rfind("bayonet_swish", 0), 0u) << stab[0];

    // With no bullet left, the attack starts a reload, which is what the next lines listen for.
    weapon().currentBullet = 0;
    weapon().CallAttack();
    // Three frames are 0.05 s, too short for the clip drop, so this look hears the reload alone.
    // The further 0.9 s passes the 0.8 s mark.
    game.runFrames(3);
    EXPECT_EQ(heardOn("ReloadSource"), std::vector<std::string>{"reload"});
    game.runSeconds(0.9);
    EXPECT_EQ(heardOn("ReloadSource"), std::vector<std::string>{"clip_drop"}) << "the clip drops 0.8 s later";

    game.runSeconds(8.0);
    GameObject* blueCoat = game.world().findWithTag("ZombieHealth");
    ASSERT_NE(blueCoat, nullptr) << "the first blue coat is on the field";
    blueCoat->getComponent<ZombieController>()->DealDamage(1000);
    game.runSeconds(1.0);
    // Counts every death since the last look, the 8 second wait included, so no other unit may die
    // in that span.
    EXPECT_EQ(heardOn("UnitDieSource").size(), 1u);

    game.world().findWithTag("EnemyFence")->getComponent<EnemyFenceHealth>()->DealDamage(100000);
    game.runFrames(2);
    EXPECT_EQ(heardOn("BarricadeSource"), std::vector<std::string>{"barricade_explosion"});
}

TEST_F(SoundCuesTest, EverySoldierOfBothArmiesCriesOutAsHeDies) {
    for (const char* kind : {"BlueCoat", "BlueArmoured", "BlueCannoneer", "BlueGatling", "BlueBomber", "RedCoat",
                             "RedArmoured", "RedCannoneer", "RedGatling", "RedBomber"}) {
        SCOPED_TRACE(kind);
        const ObjectTemplate* shape = test::shippedContent().templateNamed(kind);
        ASSERT_NE(shape, nullptr);
        GameObject& soldier = game.world().instantiate(*shape, {0.0f, -1.8f, 0.0f});
        // Gives the new soldier a frame in the world before he is hurt.
        game.runFrames(1);
        // Called only to empty the log, so cries from before this soldier's death are not counted
        // as his.
        heardOn("UnitDieSource");
        soldier.getComponent<FootSoldier>()->DealDamage(1000);
        game.runSeconds(1.0);
        EXPECT_EQ(heardOn("UnitDieSource").size(), 1u);
    }
}

} // namespace
} // namespace palisade
