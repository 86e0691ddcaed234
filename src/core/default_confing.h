#pragma once

#include "core/game_enums.h"
#include "platform/objects/field_codec.h"

namespace palisade {

// One weapon's configuration, filled in the weapon's set-up. Only the fire mode, the
// holding style and the fire rate are read; shot damage comes from the pools' tables.
struct DefaultConfing {
    TypeControlAttack typeControl = TypeControlAttack::Click;
    TypeWeapon typeWeapon = TypeWeapon::OneHand;
    int damage = 0; // 0 to 100
    int criticalDamage = 0; // 0 to 100
    float fireRate = 0.5f; // least game time between two shots, 0.01 to 10 s
    int criticalRate = 0; // 0 to 100
};

template <> struct FieldCodec<DefaultConfing> : PlainCodec<DefaultConfing> {
    static constexpr const char* expected = "a weapon configuration object";
    static DefaultConfing parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

} // namespace palisade
