/*
 * Pins the text of the shared name constants, which other code compares by value. One table pairs
 * each constant with its expected text, and the loop checks both the text and that no constant has
 * been entered twice. A second test keeps two irregular values from being tidied by mistake.
 * Nothing here needs a running game.
 */
#include "core/tag_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace palisade {
namespace {

// Content and animation set-ups are written against these exact texts.
TEST(TagManager, HoldsExactlyTheSharedTexts) {
    // The field is held by reference so that its address is the constant's own; a copy would give
    // each row a new address and defeat the duplicate check.
    struct Row {
        const std::string& field;
        const char* text;
    };
    const Row rows[] = {
        {TagManager::PLAYER_TAG, "Player"},
        {TagManager::ENEMY_TAG, "Enemy"},
        {TagManager::PLAYER_HEALTH_TAG, "PlayerHealth"},
        {TagManager::BACKGROUND_TAG, "Background"},
        {TagManager::BULLET_TAG, "Bullet"},
        {TagManager::ENEMY_FENCE, "EnemyFence"},
        {TagManager::TEAM_TAG, "Team"},
        {TagManager::FENCE_TAG, "Fence"},
        {TagManager::ROCKET_MISSILE_TAG, "RocketMissile"},
        {TagManager::RedEx, "RedEx"},
        {TagManager::BlueEx, "BlueEx"},
        {TagManager::FIRE_BULLET_TAG, "FireBullet"},
        {TagManager::ZOMBIE_HEALTH_TAG, "ZombieHealth"},
        {TagManager::MELEE_WEAPON_TAG, "MeleeWeapon"},
        {TagManager::COIN_TAG, "Coin"},
        {TagManager::RIGHT_ARM, "boyRightArm2"},
        {TagManager::RUN_PARAMETER, "Run"},
        {TagManager::ATTACK_PARAMETER, "Attack"},
        {TagManager::SHOOT, "Shoot"},
        {TagManager::TYPE_WEAPON_PARAMETER, "TypeWeapon"},
        {TagManager::SWITCH_PARAMETER, "Switch"},
        {TagManager::GET_HURT_PARAMETER, "GetHurt"},
        {TagManager::DEAD_PARAMETER, "Dead"},
        {TagManager::MOVE, "Move"},
        {TagManager::RANDOM_PARAMETER, "Random"},
        {TagManager::ZOMBIE_MOVE_ANIMATION, "Move"},
        {TagManager::RELOAD, "reload"},
        {TagManager::TOLEVELMENU, "swap level to  armoury"},
        {TagManager::TOARMOURY, "swap armoury to level"},
        {TagManager::STAB, "Stab"},
        {TagManager::LEVEL_1_NAME, "GameMode1"},
        {TagManager::LEVEL_2_NAME, "GameMode2"},
        {TagManager::LEVEL_3_NAME, "GameMode3"},
        {TagManager::LEVEL_4_NAME, "GameMode4"},
        {TagManager::MAIN_MENU_NAME, "main menu"},
    };
    // A new constant needs a new row and a higher count, both here and in the final check.
    static_assert(std::size(rows) == 35);
    // Addresses are collected instead of texts because MOVE and ZOMBIE_MOVE_ANIMATION both read
    // "Move": by text, 35 correct rows would give only 34 entries.
    std::set<const std::string*> distinctFields;
    for (const Row& row : rows) {
        EXPECT_EQ(row.field, row.text);
        distinctFields.insert(&row.field);
    }
    EXPECT_EQ(distinctFields.size(), 35u) << "a field is listed twice";
}

TEST(TagManager, KeepsTheTwoOddities) {
    EXPECT_EQ(TagManager::MOVE, TagManager::ZOMBIE_MOVE_ANIMATION);
    // The double space is part of the value, so "to armoury" with a single space would not match.
    EXPECT_NE(TagManager::TOLEVELMENU.find("to  armoury"), std::string::npos);
    EXPECT_EQ(TagManager::TOARMOURY.find("  "), std::string::npos);
}

} // namespace
} // namespace palisade
