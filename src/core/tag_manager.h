/*
 * Holds the texts that other code compares tags with or passes as animation and scene names. The
 * compiler cannot tell a misspelt text from a right one, so a changed value still builds and
 * simply stops matching. Each member is static inline, so every source file that includes the
 * header shares one string object.
 */
#pragma once

#include <string>

namespace palisade {

// The game's shared words: object tags, animation parameter and trigger names, and scene
// names. Components compare and look things up with these and never spell the texts out.
struct TagManager {
    // Several tags contain another one: "Player" in "PlayerHealth", "Fence" in "EnemyFence",
    // "Bullet" in "FireBullet". Whole-string equality tells them apart; a prefix or substring test
    // would not.
    static inline const std::string PLAYER_TAG = "Player";
    static inline const std::string ENEMY_TAG = "Enemy";
    static inline const std::string PLAYER_HEALTH_TAG = "PlayerHealth";
    static inline const std::string BACKGROUND_TAG = "Background";
    static inline const std::string BULLET_TAG = "Bullet";
    static inline const std::string ENEMY_FENCE = "EnemyFence";
    static inline const std::string TEAM_TAG = "Team";
    static inline const std::string FENCE_TAG = "Fence";
    static inline const std::string ROCKET_MISSILE_TAG = "RocketMissile";
    static inline const std::string RedEx = "RedEx";
    static inline const std::string BlueEx = "BlueEx";
    static inline const std::string FIRE_BULLET_TAG = "FireBullet";
    static inline const std::string ZOMBIE_HEALTH_TAG = "ZombieHealth";
    static inline const std::string MELEE_WEAPON_TAG = "MeleeWeapon";
    static inline const std::string COIN_TAG = "Coin";
    static inline const std::string RIGHT_ARM = "boyRightArm2";
    static inline const std::string RUN_PARAMETER = "Run";
    static inline const std::string ATTACK_PARAMETER = "Attack";
    static inline const std::string SHOOT = "Shoot";
    static inline const std::string TYPE_WEAPON_PARAMETER = "TypeWeapon";
    static inline const std::string SWITCH_PARAMETER = "Switch";
    static inline const std::string GET_HURT_PARAMETER = "GetHurt";
    static inline const std::string DEAD_PARAMETER = "Dead";
    static inline const std::string MOVE = "Move";
    static inline const std::string RANDOM_PARAMETER = "Random";
    // Same text as MOVE, so the two compare equal, but they are separate constants: changing one
    // does not change the other.
    static inline const std::string ZOMBIE_MOVE_ANIMATION = "Move";
    // Lower case, unlike "Run" or "Shoot"; string comparison is case-sensitive, so "Reload" would
    // not equal it.
    static inline const std::string RELOAD = "reload";
    // Two blanks between "to" and "armoury": the player's animation set-up uses this exact name.
    static inline const std::string TOLEVELMENU = "swap level to  armoury";
    // Single blanks throughout, unlike TOLEVELMENU, so neither name can be built from the other's
    // pattern.
    static inline const std::string TOARMOURY = "swap armoury to level";
    static inline const std::string STAB = "Stab";
    static inline const std::string LEVEL_1_NAME = "GameMode1";
    static inline const std::string LEVEL_2_NAME = "GameMode2";
    static inline const std::string LEVEL_3_NAME = "GameMode3";
    static inline const std::string LEVEL_4_NAME = "GameMode4";
    static inline const std::string MAIN_MENU_NAME = "main menu";
};

} // namespace palisade
