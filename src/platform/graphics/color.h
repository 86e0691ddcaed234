#pragma once

#include "platform/objects/field_codec.h"

namespace palisade {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// Content writes colours as [r, g, b] or [r, g, b, a], each 0 to 1.
template <> struct FieldCodec<Color> : PlainCodec<Color> {
    static constexpr const char* expected = "a colour [r, g, b] or [r, g, b, a]";
    static Color parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_array() || j.size() < 3 || j.size() > 4)
            ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        Color c{parseNumberAt(j[0], ctx, ptr + "/0"), parseNumberAt(j[1], ctx, ptr + "/1"),
                parseNumberAt(j[2], ctx, ptr + "/2"), 1.0f};
        if (j.size() == 4) c.a = parseNumberAt(j[3], ctx, ptr + "/3");
        return c;
    }
};

} // namespace palisade
