#pragma once

#include <utility>
#include <vector>

#include "platform/objects/field_codec.h"

namespace palisade {

// What the enemy's units attack. The numbers are compared by the units, so they are fixed.
enum class ZombieGoal : int { PLAYER = 0, FENCE = 1 };

// What the player's units attack; ENDLESS marks a war-mode battle and becomes ENEMYFENCE at start.
enum class TeamGoal : int { ENEMIES = 0, ENEMYFENCE = 1, ENDLESS = 2 };

// How a weapon fires: once per press, or on every attack request while the input is held.
enum class TypeControlAttack : int { Click = 0, Hold = 1 };

// How the player holds the weapon; written into the animation integer "TypeWeapon".
enum class TypeWeapon : int { Melee = 0, OneHand = 1, TwoHand = 2 };

// A weapon's identity: picks the shot's damage, the gun sound, flames or rockets.
enum class NameWeapon : int { MELEE = 0, PISTOL = 1, MP5 = 2, M3 = 3, AK = 4, AWP = 5, FIRE = 6, ROCKET = 7 };

template <> struct EnumNames<ZombieGoal> {
    static const std::vector<std::pair<const char*, ZombieGoal>>& list() {
        static const std::vector<std::pair<const char*, ZombieGoal>> names = {{"PLAYER", ZombieGoal::PLAYER},
                                                                              {"FENCE", ZombieGoal::FENCE}};
        return names;
    }
};

template <> struct EnumNames<TeamGoal> {
    static const std::vector<std::pair<const char*, TeamGoal>>& list() {
        static const std::vector<std::pair<const char*, TeamGoal>> names = {
            {"ENEMIES", TeamGoal::ENEMIES}, {"ENEMYFENCE", TeamGoal::ENEMYFENCE}, {"ENDLESS", TeamGoal::ENDLESS}};
        return names;
    }
};

template <> struct EnumNames<TypeControlAttack> {
    static const std::vector<std::pair<const char*, TypeControlAttack>>& list() {
        static const std::vector<std::pair<const char*, TypeControlAttack>> names = {
            {"Click", TypeControlAttack::Click}, {"Hold", TypeControlAttack::Hold}};
        return names;
    }
};

template <> struct EnumNames<TypeWeapon> {
    static const std::vector<std::pair<const char*, TypeWeapon>>& list() {
        static const std::vector<std::pair<const char*, TypeWeapon>> names = {
            {"Melee", TypeWeapon::Melee}, {"OneHand", TypeWeapon::OneHand}, {"TwoHand", TypeWeapon::TwoHand}};
        return names;
    }
};

template <> struct EnumNames<NameWeapon> {
    static const std::vector<std::pair<const char*, NameWeapon>>& list() {
        static const std::vector<std::pair<const char*, NameWeapon>> names = {
            {"MELEE", NameWeapon::MELEE}, {"PISTOL", NameWeapon::PISTOL}, {"MP5", NameWeapon::MP5},
            {"M3", NameWeapon::M3},       {"AK", NameWeapon::AK},         {"AWP", NameWeapon::AWP},
            {"FIRE", NameWeapon::FIRE},   {"ROCKET", NameWeapon::ROCKET}};
        return names;
    }
};

} // namespace palisade
