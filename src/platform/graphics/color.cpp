/*
 * Reads a Color from a JSON array, passing on each element's own pointer so that an error can name
 * it.
 */
#include "platform/graphics/color.h"

#include <nlohmann/json.hpp>

namespace palisade {

Color FieldCodec<Color>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
    Color c{parseNumberAt(j[0], ctx, ptr + "/0"), parseNumberAt(j[1], ctx, ptr + "/1"),
            parseNumberAt(j[2], ctx, ptr + "/2"), 1.0f};
    // Three numbers leave alpha at the 1 set above.
    if (j.size() == 4) c.a = parseNumberAt(j[3], ctx, ptr + "/3");
    return c;
}

} // namespace palisade
