#include "platform/content/asset_check.h"

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/content_library.h"
#include "platform/graphics/particle_emitter_def.h"
#include "platform/graphics/sprite_atlas.h"

namespace palisade {

std::shared_ptr<const SpriteAtlas> checkAssets(const ContentLibrary& content) {
    // Colouring and packing the pixel grids is the only way to find a grid that names a colour
    // its palette lacks or a set of sprites too big for one atlas.
    auto atlas = std::make_shared<const SpriteAtlas>(SpriteAtlas::build(content.files()));
    for (const auto& [name, params] : content.effects()) {
        const std::string& file = content.effectFile(name);
        const EmitterDef emitter = parseEmitter(params, file, "/" + name);
        if (!content.hasSprite(emitter.sprite))
            throw ContentError(file, "/" + name + "/sprite",
                               "expected a sprite from content/sprites, found \"" + emitter.sprite + "\"");
    }
    return atlas;
}

} // namespace palisade
