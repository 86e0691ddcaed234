#pragma once

#include <string>

#include "platform/objects/field_codec.h"

namespace palisade {

// The name of a sprite of the atlas; content may only name sprites that exist.
struct SpriteName {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SpriteName&, const SpriteName&) = default;
};

template <> struct FieldCodec<SpriteName> : PlainCodec<SpriteName> {
    static constexpr const char* expected = "the name of a sprite";
    static SpriteName parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

// The name of a sound clip; content may only name clips that exist.
struct SoundClip {
    std::string name;
    bool empty() const { return name.empty(); }
};

template <> struct FieldCodec<SoundClip> : PlainCodec<SoundClip> {
    static constexpr const char* expected = "the name of a sound clip";
    static SoundClip parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

// The name of a particle effect; content may only name effects that exist.
struct EffectName {
    std::string name;
    bool empty() const { return name.empty(); }
};

template <> struct FieldCodec<EffectName> : PlainCodec<EffectName> {
    static constexpr const char* expected = "the name of a particle effect";
    static EffectName parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

} // namespace palisade
