/*
 * Reads a JSON array of layer names into a bit mask, reporting a bad entry by its place in the
 * array.
 */
#include "platform/physics/layer_mask.h"

#include <nlohmann/json.hpp>

namespace palisade {

LayerMask FieldCodec<LayerMask>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_array()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
    LayerMask mask;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = ptr + "/" + std::to_string(i);
        if (!j[i].is_string()) ctx.fail(at, "expected a layer name, found " + describeJson(j[i]));
        int layer = ctx.lookup().layerIndex(j[i].get<std::string>());
        if (layer < 0) ctx.fail(at, "expected a layer named in content/layers.json, found " + describeJson(j[i]));
        // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing, and an empty list leaves
        // 0.
        mask.bits |= 1u << layer;
    }
    return mask;
}

} // namespace palisade
