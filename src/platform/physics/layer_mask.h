#pragma once

#include <cstdint>

#include "platform/objects/field_codec.h"

namespace palisade {

// A set of layers, for overlap queries. Content writes it as a list of layer names.
struct LayerMask {
    std::uint32_t bits = 0;
    // The range test must come first: shifting 32 bits by a negative count or by 32 and more is
    // undefined.
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

template <> struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
    static constexpr const char* expected = "a list of layer names";
    static LayerMask parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

} // namespace palisade
