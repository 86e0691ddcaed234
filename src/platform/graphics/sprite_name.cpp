/*
 * Reads references to sprites, sounds and effects from JSON and checks each name against what the
 * parse context's lookup knows, so a misspelt name is reported while the content is parsed.
 */
#include "platform/graphics/sprite_name.h"

#include <nlohmann/json.hpp>

namespace palisade {

SpriteName FieldCodec<SpriteName>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    // Null stands for no sprite and gives an empty name without a lookup.
    if (j.is_null()) return {};
    // The type test comes first, so the lookup is asked about strings alone.
    if (!j.is_string() || !ctx.lookup().hasSprite(j.get<std::string>()))
        ctx.fail(ptr, std::string("expected ") + expected + " from content/sprites, found " + describeJson(j));
    return SpriteName{j.get<std::string>()};
}

SoundClip FieldCodec<SoundClip>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (j.is_null()) return {};
    if (!j.is_string() || !ctx.lookup().hasSound(j.get<std::string>()))
        ctx.fail(ptr, std::string("expected ") + expected + " from content/sounds, found " + describeJson(j));
    return SoundClip{j.get<std::string>()};
}

EffectName FieldCodec<EffectName>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (j.is_null()) return {};
    if (!j.is_string() || !ctx.lookup().hasEffect(j.get<std::string>()))
        ctx.fail(ptr, std::string("expected ") + expected + " from content/effects, found " + describeJson(j));
    return EffectName{j.get<std::string>()};
}

} // namespace palisade
