/*
 * Holds the weapon numbers in content to kWeapons and kShellBurst, while two static_asserts check
 * the tables themselves at compile time. checkWeaponTable parses the scenes and templates that
 * mention a gun or a shell burst, and walk goes down their JSON: a gun among an object's
 * components is checked in full, while an override may leave fields out. A Place travels with the
 * descent and gains a pointer segment at each step, so the first difference is thrown with its
 * exact location.
 */
#include "core/weapon_table.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/json_members.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/json_file.h"

namespace palisade {

// string_view makes == compare the letters, where two const char* would compare addresses.
// Swapping two rows of kWeapons stops the build here, before currentWeapon can index the wrong
// weapon.
static_assert(std::string_view(kWeapons[GameManager::kMusket].name) == "Musket" &&
                  std::string_view(kWeapons[GameManager::kLongRifle].name) == "LongRifle" &&
                  std::string_view(kWeapons[GameManager::kGatlingGun].name) == "Gatling" &&
                  std::string_view(kWeapons[GameManager::kCannon].name) == "Cannon",
              "kWeapons lists the weapons in the armoury's order");

// The player's shot templates carry no damage: the pool gives each shot its weapon's.
static_assert(
    [] {
        // A weapon whose nameWp is MELEE or FIRE would fail here, since kAlliedShotDamage sets no
        // number for those and they stay at -1.
        for (const WeaponFacts& w : kWeapons)
            if (kAlliedShotDamage.of(w.nameWp) == kKeepsItsOwnDamage) return false;
        return true;
    }(),
    "every weapon in kWeapons has its shot damage in kAlliedShotDamage");

namespace {

using nlohmann::json;

// Joins the two halves of a refusal, as in "expected 6, the bulletMax of Musket", then this, then
// the value that stood there.
constexpr const char* kTable = " in the weapon table (src/core/weapon_table.h), found ";

// Where in which file a check looks, for its refusal.
struct Place {
    // Only a reference: the file name must outlive every Place made from it, as `name` in
    // checkWeaponTable does for the whole walk.
    const std::string& file;
    std::string pointer;

    Place at(const std::string& key) const { return {file, pointerJoin(pointer, key)}; }
    [[noreturn]] void refuse(const std::string& expected, const json& found) const {
        throw ContentError(file, pointer, expected + kTable + describeJson(found));
    }
};

// `fields[name]` as the field codec would read it must be `want`. With `present` only, a field
// the object leaves out passes (an override changes only what it names).
void expectInt(const json& fields, const char* name, int want, const std::string& what, const Place& place,
               bool presentOnly) {
    const json& found = memberOf(fields, name);
    // memberOf gives null for a field left out and for one written as null, so an override passes
    // either way.
    if (presentOnly && found.is_null()) return;
    if (!found.is_number_integer() || found.get<long long>() != want)
        place.at(name).refuse("expected " + std::to_string(want) + ", the " + name + " of " + what, found);
}

void expectFloat(const json& fields, const char* name, float want, const std::string& what, const Place& place,
                 bool presentOnly) {
    const json& found = memberOf(fields, name);
    if (presentOnly && found.is_null()) return;
    // Narrowed to float before comparing: content's 0.09 read as a double differs from 0.09f
    // widened to double, yet both give the same float.
    if (!found.is_number() || static_cast<float>(found.get<double>()) != want)
        place.at(name).refuse("expected " + numberText(want) + ", the " + name + " of " + what, found);
}

const char* nameOf(NameWeapon weapon) {
    for (const auto& [name, value] : EnumNames<NameWeapon>::list())
        if (value == weapon) return name;
    return "?";
}

const WeaponFacts* weaponNamed(const std::string& name) {
    for (const WeaponFacts& w : kWeapons)
        if (name == w.name) return &w;
    return nullptr;
}

// One GunWeaponController's fields on the object `objectName`.
void checkGun(const std::string& objectName, const json& fields, const Place& place, bool presentOnly) {
    // The object's name picks the row, since nameWp could not: Musket and Gatling both have
    // PISTOL.
    const WeaponFacts* w = weaponNamed(objectName);
    if (!w)
        throw ContentError(place.file, place.pointer,
                           "a GunWeaponController on \"" + objectName +
                               "\", which is none of the weapons in the weapon table (src/core/weapon_table.h): "
                               "Musket, LongRifle, Gatling or Cannon");
    const std::string what = w->name;
    const json& nameWp = memberOf(fields, "nameWp");
    if (!(presentOnly && nameWp.is_null()) && !(nameWp.is_string() && nameWp.get<std::string>() == nameOf(w->nameWp)))
        place.at("nameWp").refuse(std::string("expected \"") + nameOf(w->nameWp) + "\", the nameWp of " + what, nameWp);
    const json& config = memberOf(fields, "defaultConfing");
    // An override may leave the whole defaultConfing out, but one that gives it must give fireRate
    // too, hence the false. In a full entry a missing defaultConfing ends in a refusal of
    // fireRate.
    if (!(presentOnly && config.is_null()))
        expectFloat(config, "fireRate", w->fireRate, what, place.at("defaultConfing"), false);
    expectInt(fields, "bulletMax", w->bulletMax, what, place, presentOnly);
    expectInt(fields, "beltMax", w->beltMax, what, place, presentOnly);
    expectFloat(fields, "WeaponReloadTime", w->WeaponReloadTime, what, place, presentOnly);
    expectInt(fields, "BulletRechargeAmount", w->BulletRechargeAmount, what, place, presentOnly);
    expectInt(fields, "RechargePrice", w->RechargePrice, what, place, presentOnly);
}

// The object that carries a ShellBurst: its damage and duration, and its volume's radius.
void checkBurst(const json& components, std::size_t burstAt, const Place& place) {
    const Place burst = place.at("components").at(std::to_string(burstAt)).at("fields");
    const json& fields = memberOf(components[burstAt], "fields");
    expectInt(fields, "damage", kShellBurst.damage, "the shell burst", burst, false);
    expectFloat(fields, "duration", kShellBurst.duration, "the shell burst", burst, false);
    // The radius belongs to the circle collider on the same object, so the burst's sibling
    // components are searched; a circle collider found without a radius is refused.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (stringOf(components[i], "type") == "CircleCollider2D")
            expectFloat(memberOf(components[i], "fields"), "radius", kShellBurst.radius, "the shell burst",
                        place.at("components").at(std::to_string(i)).at("fields"), false);
}

// An object of a scene or template: what it carries of the weapons.
void checkObject(const json& object, const Place& place) {
    const std::string name = stringOf(object, "name");
    // On a const object operator[] needs the key to exist; walk calls this only after
    // contains("components") has held.
    const json& components = object["components"];
    for (std::size_t i = 0; components.is_array() && i < components.size(); ++i) {
        const std::string type = stringOf(components[i], "type");
        const Place component = place.at("components").at(std::to_string(i));
        if (type == "GunWeaponController")
            checkGun(name, memberOf(components[i], "fields"), component.at("fields"), false);
        else if (type == "ShellBurst") checkBurst(components, i, place);
    }
}

std::string lastSegment(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void walk(const json& j, const Place& place) {
    if (j.is_object()) {
        if (j.contains("components")) checkObject(j, place);
        // An override names its gun by the object's path, and the last segment has to be a
        // weapon's name: "Arm/Cannon" is checked as Cannon.
        if (stringOf(j, "component") == "GunWeaponController" && !stringOf(j, "object").empty())
            checkGun(lastSegment(stringOf(j, "object")), memberOf(j, "fields"), place.at("fields"), true);
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), place.at(it.key()));
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], place.at(std::to_string(i)));
    }
}

// Most content files hold nothing of the weapons: spare start-up their parse.
bool mentionsWeapons(const std::string& text) {
    if (text.find("GunWeaponController") != std::string::npos) return true;
    // With the quotes only the exact string "ShellBurst" counts, not a longer name that contains
    // it.
    return text.find("\"ShellBurst\"") != std::string::npos;
}

} // namespace

void checkWeaponTable(const ContentFiles& files) {
    for (const auto& folder : {"scenes", "templates"})
        for (const std::filesystem::path& file : files.filesIn(folder)) {
            const std::string* text = files.bytes(file);
            if (text && !mentionsWeapons(*text)) continue;
            const std::string name = contentDisplayName(file, files.root());
            walk(parseContentFile(files, file, name), Place{name, ""});
        }
}

} // namespace palisade
