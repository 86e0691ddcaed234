// The player's side of the shipped battle screen: the soldier's weapon set in the armoury's
// order, the troop buttons and their panels, and what the HUD shows of the weapon in hand.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "game/headless_game.h"
#include "platform/content/content_library.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/ui.h"
#include "platform/input/event_input.h"
#include "platform/objects/binding.h"
#include "platform/objects/component_type.h"
#include "platform/objects/object_template.h"
#include "platform/objects/type_registry.h"
#include "platform/store/memory_store.h"
#include "player/gun_weapon_controller.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"
#include "pools/smart_pool.h"
#include "shipped_content.h"
#include "units/enemy_fence_health.h"

namespace palisade::player_test {
namespace {

using test::shippedContent;

// Opens scene 1 of the shipped content on an in-memory store. A test calls start() first: until
// then manager is null and there is no battle to look up.
class BattleScreenTest : public ::testing::Test {
protected:
    void start(int armouryChoice = 0) {
        game.boot(0);
        // These two are set after boot(), which GameManager::instance needs, and before the scene
        // loads, so that the battle starts with them in place.
        GameManager::instance->currentWeapon = armouryChoice;
        GameManager::instance->completedMission1 = 1; // past the first battle's tutorial
        game.engine().loadSceneNow(1);
        game.runFrames(1);
        manager = game.world().findWithTag("Player")->getComponent<WeaponManager>();
    }
    std::string text(const char* name) { return game.world().find(name)->getComponent<Text>()->text; }

    // Declared ahead of game: members are built in this order and destroyed in reverse, so the
    // store exists before game is given it and outlasts it.
    MemoryStore store;
    HeadlessGame game{shippedContent(), store, 7};
    WeaponManager* manager = nullptr;
};

// What one slot of total_Weapons should hold; the place in the table is the slot number.
struct WeaponCase {
    NameWeapon kind;
    TypeControlAttack control;
    TypeWeapon hold;
    const char* shot;
};

TEST_F(BattleScreenTest, TheSoldierCarriesTheArmourysWeaponsInItsOrder) {
    start();
    // Slots 0 and 2 are both PISTOL, so the kind alone cannot prove the order. Click with OneHand
    // against Hold with TwoHand tells them apart.
    const WeaponCase expected[] = {{NameWeapon::PISTOL, TypeControlAttack::Click, TypeWeapon::OneHand, "PlayerBullet"},
                                   {NameWeapon::MP5, TypeControlAttack::Click, TypeWeapon::TwoHand, "PlayerBullet"},
                                   {NameWeapon::PISTOL, TypeControlAttack::Hold, TypeWeapon::TwoHand, "PlayerBullet"},
                                   {NameWeapon::ROCKET, TypeControlAttack::Click, TypeWeapon::TwoHand, "PlayerRocket"}};
    ASSERT_EQ(manager->total_Weapons.size(), 4u);
    // Holds the rate of the slot before, so neighbours are compared: 0 with 1, 1 with 2, 2 with 3.
    // The -1 gives slot 0 something to differ from.
    float lastRate = -1.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* gun = dynamic_cast<const GunWeaponController*>(manager->total_Weapons[i].get());
        ASSERT_NE(gun, nullptr) << i;
        EXPECT_EQ(gun->nameWp, expected[i].kind) << i;
        EXPECT_EQ(gun->defaultConfing.typeControl, expected[i].control) << i;
        EXPECT_EQ(gun->defaultConfing.typeWeapon, expected[i].hold) << i;
        EXPECT_EQ(gun->bulletTemplate->name, expected[i].shot) << i;
        EXPECT_NE(gun->defaultConfing.fireRate, lastRate) << "each weapon keeps its own pace";
        lastRate = gun->defaultConfing.fireRate;
    }
    EXPECT_EQ(text(WeaponController::kMagazineLabel), std::to_string(manager->currentWeapon()->bulletMax));
}

TEST_F(BattleScreenTest, EachTroopButtonBuysItsKindAndHasItsOwnPanel) {
    start();
    const SmartPool& pool = *SmartPool::instance.get();
    // Index i ties a button and its panel to the operation in the array below, so both lists must
    // keep the same order: BomberButton, at 3, goes with cooldownPanel3 and spawnSuicide.
    const std::pair<const char*, const ObjectRef*> buttons[] = {{"RedCoatButton", &pool.cooldownPanel},
                                                                {"ArmouredButton", &pool.cooldownPanel1},
                                                                {"CannoneerButton", &pool.cooldownPanel2},
                                                                {"BomberButton", &pool.cooldownPanel3},
                                                                {"GatlingButton", &pool.cooldownPanel4}};
    const char* operations[] = {"spawnRedCoat", "spawnArmoured", "spawnCannoneer", "spawnSuicide", "spawnGatling"};
    for (std::size_t i = 0; i < 5; ++i) {
        const GameObject* button = game.world().find(buttons[i].first);
        ASSERT_NE(button, nullptr) << buttons[i].first;
        const auto& calls = button->getComponent<Button>()->onClick;
        // Exactly one call, since a second entry would run another operation on the same click.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].operation->name, operations[i]);
        EXPECT_EQ(calls[0].target.get(), &pool.gameObject());
        const GameObject* panel = buttons[i].second->get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parent(), button) << "the panel covers its own button";
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(BattleScreenTest, TheHudShowsTheWeaponInHandAndItsReload) {
    start(3);
    // Reached through its parents because the notice starts switched off, and find() by name
    // passes over such objects, as shown() further down relies on.
    const GameObject* notice = game.world().find("Canvas")->findChild("HUD")->findChild("ReloadingText");
    Image* icon = game.world().find("WeaponIcon")->getComponent<Image>();
    EXPECT_EQ(icon->sprite.name, "icon_cannon");
    EXPECT_FALSE(notice->activeSelf());

    WeaponController& cannon = *manager->currentWeapon();
    // Emptying the magazine by hand makes the next attack start a reload, without firing every
    // round first.
    cannon.currentBullet = 0;
    game.runSeconds(2.0);
    cannon.CallAttack();
    game.runFrames(1);
    EXPECT_TRUE(notice->activeSelf()) << "while it reloads";
    game.runSeconds(cannon.WeaponReloadTime + 0.1);
    EXPECT_FALSE(notice->activeSelf());

    game.input().pressKey(113);
    game.runFrames(1);
    EXPECT_EQ(icon->sprite.name, "icon_musket");
}

// Taps as the window delivers them, on the shipped battle screen: what each one reached.
class BattleScreenTapTest : public BattleScreenTest {
protected:
    struct Reached {
        bool shoot = false;
        bool pointer = false;
    };
    // Reads the state between press and release, because the second beginFrame() already moves on
    // to the released state. No game frame runs here, and taps is not the game's own input, so a
    // tap acts on the battle only through the clicks. setWorld() must have been called first.
    Reached tap(Vec2 at) {
        taps.pointerPressed(at);
        taps.beginFrame();
        const Reached r{taps.virtualButtonDown("Shoot"), taps.pointerHeld(0)};
        taps.pointerReleased(at);
        taps.beginFrame(); // clicks run here
        return r;
    }
    Vec2 centreOf(const char* name) {
        const CanvasRect r = canvasRectOf(*game.world().find(name));
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A hidden object counts as missing, so centreOf() can only be used on something that is
    // showing.
    bool shown(const char* name) { return game.world().find(name) != nullptr; }
    float timeScale() { return game.engine().time().timeScale(); }

    EventInput taps;
};

TEST_F(BattleScreenTapTest, AShownPanelTakesEveryPressInsideIt) {
    start();
    taps.setWorld(&game.world());
    const Vec2 field{640, 300}, pause = centreOf("PauseButton");
    EXPECT_TRUE(tap(field).shoot) << "with no panel up the field takes the tap";

    tap(pause);
    ASSERT_TRUE(shown("PausePanel"));
    // Open field, a spot near the corner, and the pause button now lying under the panel.
    for (Vec2 at : {field, Vec2{60, 60}, pause}) {
        const Reached r = tap(at);
        EXPECT_FALSE(r.shoot || r.pointer) << at.x << "," << at.y;
    }
    tap(centreOf("ResumeButton"));
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(timeScale(), 1.0f);

    // A press held while the battle ends is taken over by the end panel: no more hold, and
    // no shot when it lets go.
    taps.pointerPressed(field);
    taps.beginFrame();
    // The panel comes up while the press is still down. The hold is dropped in the beginFrame()
    // that follows, so the state is read only after it.
    GameplayController::instance->VictoryPanel->setActive(true);
    taps.beginFrame();
    EXPECT_FALSE(taps.virtualButtonHeld("Shoot") || taps.pointerHeld(0));
    taps.pointerReleased(field);
    taps.beginFrame();
    EXPECT_FALSE(taps.virtualButtonUp("Shoot"));
    EXPECT_FALSE(taps.virtualButtonHeld("Shoot"));
}

// The troop bar and the ammunition strip are the HUD's own: a tap between their buttons, on
// their labels or on a troop's cooldown neither fires nor buys.
TEST_F(BattleScreenTapTest, TheHudStripsTakeThePressesInsideThem) {
    start();
    taps.setWorld(&game.world());
    GameplayController& level = *GameplayController::instance.get();
    // Leaves points to spare after the first purchase, so an unchanged score at the end means no
    // tap bought anything, not that the points ran out.
    level.APscore = 100;
    tap(centreOf("RedCoatButton"));
    ASSERT_TRUE(shown("RedCoatCooldown"));
    const int apAfterOne = level.APscore;
    ASSERT_LT(apAfterOne, 100) << "a tap on a troop button buys";

    // The places below are offsets from these rectangles, so they follow a strip that moves. If
    // the buttons change size, 95 across must still fall between two of them.
    const CanvasRect bar = canvasRectOf(*game.world().find("TroopButtons"));
    const CanvasRect ammo = canvasRectOf(*game.world().find("AmmoPanel"));
    const std::pair<const char*, Vec2> places[] = {
        {"between two troop buttons", {bar.x + 95, bar.y + bar.h / 2}},
        {"on the troop bar's last gap", {bar.x + bar.w - 5, bar.y + 10}},
        {"on a troop's cooldown", centreOf("RedCoatCooldown")},
        {"on the magazine count", centreOf("magazine ammo")},
        {"on the strip's edge", {ammo.x + 4, ammo.y + 4}},
    };
    // With no game frame run in this loop, the cooldown cannot expire and stays up for the tap on
    // it.
    for (const auto& [where, at] : places) {
        const Reached r = tap(at);
        EXPECT_FALSE(r.shoot || r.pointer) << where;
    }
    EXPECT_EQ(level.APscore, apAfterOne) << "nothing more was bought";
    EXPECT_TRUE(tap({640, 300}).shoot) << "the field above still takes taps";
}

TEST_F(BattleScreenTapTest, AWonBattleIsLeftOnlyThroughItsOwnButtons) {
    start();
    taps.setWorld(&game.world());
    // Taken before the victory panel covers the button, to be tapped again afterwards.
    const Vec2 pause = centreOf("PauseButton");
    game.world().findWithTag("EnemyFence")->getComponent<EnemyFenceHealth>()->DealDamage(100000);
    game.runSeconds(1.5);
    ASSERT_TRUE(shown("VictoryPanel"));
    ASSERT_EQ(timeScale(), 0.0f);

    EXPECT_FALSE(tap(pause).shoot);
    EXPECT_FALSE(shown("PausePanel")) << "the pause button lies under the victory panel";
    GameplayController& level = *GameplayController::instance.get();
    // Called directly because taps no longer reach the pause button; the level itself has to
    // refuse both once the battle is won.
    level.PauseGame();
    level.ResumeGame();
    EXPECT_EQ(timeScale(), 0.0f) << "resuming must not set a finished battle running";
    EXPECT_FALSE(shown("PausePanel"));

    tap(centreOf("ContinueButton"));
    // The click has run by the time tap() returns; this frame lets the game act on it before the
    // active scene is read.
    game.runFrames(1);
    EXPECT_EQ(game.engine().scenes().active().buildIndex, 0);
}

} // namespace
} // namespace palisade::player_test
