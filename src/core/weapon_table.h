#pragma once

#include <array>
#include <cstddef>

#include "core/game_enums.h"

namespace palisade {

class ContentFiles;

// What one of the player's weapons is and costs. The soldier's weapon objects in content carry
// the same numbers as their GunWeaponController fields (the field names below are theirs); the
// start-up check holds them to this table. The armoury sells each for `price` and its buy
// button shows it (checkArmouryPrices).
struct WeaponFacts {
    const char* name; // the weapon's object under the soldier's arm
    NameWeapon nameWp; // picks its shot damage (kAlliedShotDamage), its sound, shells or balls
    float fireRate; // least seconds of game time between two shots
    int bulletMax; // rounds a magazine holds
    int beltMax; // rounds on the belt when a battle starts
    float WeaponReloadTime; // seconds
    int BulletRechargeAmount; // rounds one purchase of ammunition adds to the belt
    int RechargePrice; // AP that purchase costs
    int price; // upgrade points in the armoury; 0 for a weapon every soldier carries
};

constexpr int kWeaponKinds = 4;

// The player's weapons in the armoury's order: `GameManager::currentWeapon` indexes this table
// (GameManager::kMusket ... kCannon).
inline constexpr std::array<WeaponFacts, kWeaponKinds> kWeapons{{
    {.name = "Musket",
     .nameWp = NameWeapon::PISTOL,
     .fireRate = 0.3f,
     .bulletMax = 6,
     .beltMax = 90,
     .WeaponReloadTime = 1.2f,
     .BulletRechargeAmount = 40,
     .RechargePrice = 10,
     .price = 0},
    {.name = "LongRifle",
     .nameWp = NameWeapon::MP5,
     .fireRate = 0.6f,
     .bulletMax = 5,
     .beltMax = 40,
     .WeaponReloadTime = 2.0f,
     .BulletRechargeAmount = 10,
     .RechargePrice = 10,
     .price = 2000},
    {.name = "Gatling",
     .nameWp = NameWeapon::PISTOL,
     .fireRate = 0.09f,
     .bulletMax = 60,
     .beltMax = 120,
     .WeaponReloadTime = 2.0f,
     .BulletRechargeAmount = 50,
     .RechargePrice = 20,
     .price = 5000},
    {.name = "Cannon",
     .nameWp = NameWeapon::ROCKET,
     .fireRate = 1.2f,
     .bulletMax = 2,
     .beltMax = 20,
     .WeaponReloadTime = 2.5f,
     .BulletRechargeAmount = 6,
     .RechargePrice = 10,
     .price = 10000},
}};

// What a shot takes off the hit volume it reaches, by the weapon that fired it: the pool that
// hands the shot out sets it. A weapon whose entry is kKeepsItsOwnDamage leaves the shot's
// `damage` as it was.
constexpr int kKeepsItsOwnDamage = -1;
struct ShotDamageTable {
    int MELEE = kKeepsItsOwnDamage;
    int PISTOL = kKeepsItsOwnDamage;
    int MP5 = kKeepsItsOwnDamage;
    int M3 = kKeepsItsOwnDamage;
    int AK = kKeepsItsOwnDamage;
    int AWP = kKeepsItsOwnDamage;
    int FIRE = kKeepsItsOwnDamage;
    int ROCKET = kKeepsItsOwnDamage;

    constexpr int of(NameWeapon weapon) const {
        switch (weapon) {
        case NameWeapon::MELEE: return MELEE;
        case NameWeapon::PISTOL: return PISTOL;
        case NameWeapon::MP5: return MP5;
        case NameWeapon::M3: return M3;
        case NameWeapon::AK: return AK;
        case NameWeapon::AWP: return AWP;
        case NameWeapon::FIRE: return FIRE;
        case NameWeapon::ROCKET: return ROCKET;
        }
        return kKeepsItsOwnDamage;
    }
};

// The player's shots, handed out by SmartPool.
inline constexpr ShotDamageTable kAlliedShotDamage{.PISTOL = 3, .MP5 = 10, .M3 = 10, .AK = 5, .AWP = 10, .ROCKET = 20};
// The enemy's shots, handed out by EnemySmartpool.
inline constexpr ShotDamageTable kEnemyShotDamage{.PISTOL = 8, .MP5 = 5, .M3 = 10, .AK = 5, .AWP = 10, .ROCKET = 15};

// The cannon's shell bursts where it lands (content/templates/shell_burst.json): every blue coat
// within `radius` takes `damage` once while the burst lasts `duration` seconds.
struct ShellBurstFacts {
    int damage;
    float radius;
    float duration;
};
inline constexpr ShellBurstFacts kShellBurst{.damage = 10, .radius = 1.6f, .duration = 0.2f};

// Refuses content whose weapons differ from the table: every GunWeaponController under a weapon
// object (in the scenes and templates of `files`) must be one of kWeapons, with the table's numbers, and the ShellBurst must burst as
// kShellBurst says. Throws ContentError naming the file and the JSON pointer.
void checkWeaponTable(const ContentFiles& files);

} // namespace palisade
