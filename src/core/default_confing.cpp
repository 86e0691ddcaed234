/*
 * Reads a weapon configuration from a JSON object, key by key, into a struct that starts from its
 * defaults. Values out of range and unknown keys are reported through the parse context with the
 * path where they stand.
 */
#include "core/default_confing.h"

#include <nlohmann/json.hpp>

namespace palisade {

namespace {

// Shared by the three percentage fields; 0 and 100 are both accepted, while -1 and 101 are
// reported.
int percent(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    int v = FieldCodec<int>::parse(j, ctx, ptr);
    if (v < 0 || v > 100) ctx.fail(ptr, "expected a whole number from 0 to 100, found " + describeJson(j));
    return v;
}

} // namespace

DefaultConfing FieldCodec<DefaultConfing>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_object()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
    // A key left out keeps its default: an object with only "damage": 30 still has a fire rate of
    // 0.5 s and the Click control.
    DefaultConfing c;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The child's path, so that a message points at the key itself and not at the whole
        // object.
        const std::string at = ptr + "/" + it.key();
        const std::string& k = it.key();
        if (k == "typeControl") c.typeControl = FieldCodec<TypeControlAttack>::parse(it.value(), ctx, at);
        else if (k == "typeWeapon") c.typeWeapon = FieldCodec<TypeWeapon>::parse(it.value(), ctx, at);
        else if (k == "damage") c.damage = percent(it.value(), ctx, at);
        else if (k == "criticalDamage") c.criticalDamage = percent(it.value(), ctx, at);
        else if (k == "criticalRate") c.criticalRate = percent(it.value(), ctx, at);
        else if (k == "fireRate") {
            c.fireRate = FieldCodec<float>::parse(it.value(), ctx, at);
            // Both ends are allowed. The value is a time between shots, so a smaller number fires
            // faster.
            if (c.fireRate < 0.01f || c.fireRate > 10.0f)
                ctx.fail(at, "expected a fire rate from 0.01 to 10 seconds, found " + describeJson(it.value()));
        } else
            ctx.fail(at, "expected one of typeControl, typeWeapon, damage, criticalDamage, fireRate, criticalRate, "
                         "found \"" +
                             k + "\"");
    }
    return c;
}

} // namespace palisade
