// The player's side of the shipped battle screen: the soldier's weapon set in the armoury's
// order, the troop buttons and their panels, and what the HUD shows of the weapon in hand.
#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "platform/content/content_library.h"
#include "platform/graphics/ui.h"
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

namespace palisade::player_test {
namespace {

using test::shippedContent;

class BattleScreenTest : public ::testing::Test {
protected:
    void start(int armouryChoice = 0) {
        game.boot(0);
        GameManager::instance->currentWeapon = armouryChoice;
        game.engine().loadSceneNow(1);
        game.runFrames(1);
        manager = game.world().findWithTag("Player")->getComponent<WeaponManager>();
    }
    std::string text(const char* name) { return game.world().find(name)->getComponent<Text>()->text; }

    MemoryStore store;
    HeadlessGame game{shippedContent(), store, 7};
    WeaponManager* manager = nullptr;
};

struct WeaponCase {
    NameWeapon kind;
    TypeControlAttack control;
    TypeWeapon hold;
    const char* shot;
};

TEST_F(BattleScreenTest, TheSoldierCarriesTheArmourysWeaponsInItsOrder) {
    start();
    const WeaponCase expected[] = {{NameWeapon::PISTOL, TypeControlAttack::Click, TypeWeapon::OneHand, "PlayerBullet"},
                                   {NameWeapon::MP5, TypeControlAttack::Click, TypeWeapon::TwoHand, "PlayerBullet"},
                                   {NameWeapon::PISTOL, TypeControlAttack::Hold, TypeWeapon::TwoHand, "PlayerBullet"},
                                   {NameWeapon::ROCKET, TypeControlAttack::Click, TypeWeapon::TwoHand, "PlayerRocket"}};
    ASSERT_EQ(manager->total_Weapons.size(), 4u);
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
    const GameObject* notice = game.world().find("Canvas")->findChild("HUD")->findChild("ReloadingText");
    Image* icon = game.world().find("WeaponIcon")->getComponent<Image>();
    EXPECT_EQ(icon->sprite.name, "icon_cannon");
    EXPECT_FALSE(notice->activeSelf());

    WeaponController& cannon = *manager->currentWeapon();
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

} // namespace
} // namespace palisade::player_test
