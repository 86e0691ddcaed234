#pragma once

#include "platform/objects/field_codec.h"

namespace palisade {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// Content writes colours as [r, g, b] or [r, g, b, a], each 0 to 1.
template <> struct FieldCodec<Color> : PlainCodec<Color> {
    static constexpr const char* expected = "a colour [r, g, b] or [r, g, b, a]";
    static Color parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

} // namespace palisade
