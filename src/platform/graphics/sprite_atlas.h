#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/pixel_art.h"

namespace palisade {

class ContentFiles;

struct AtlasSprite {
    int x = 0, y = 0, w = 0, h = 0; // the sprite's rectangle in the atlas image (y from the top)
    float pivotX = 0.0f, pivotY = 0.0f; // pixels from the sprite's bottom-left
};

// Every sprite of the game in one image, so the renderer binds a single texture. The layout
// depends only on the sprites' names and sizes: the same content always packs the same way.
// Sprites sit at least one transparent pixel apart and away from the edges, so scaling never
// pulls a neighbour's colour in.
class SpriteAtlas {
public:
    // Builds every sprite of content/sprites (with content/shapes and content/palettes) into one
    // image, from the bytes read at start. Throws ContentError ("<file>: <JSON pointer>:
    // <expected>") on any fault of the art.
    static SpriteAtlas build(const ContentFiles& files);
    // The same for the content folder as it stands, for tools and tests that read nothing else.
    static SpriteAtlas build(const std::filesystem::path& contentRoot);
    // Packs sprites already coloured; names must be unique. Throws ContentError when they do not
    // fit the largest atlas.
    static SpriteAtlas pack(std::vector<std::pair<std::string, PixelSprite>> sprites);

    const RgbaImage& image() const { return m_image; }
    const AtlasSprite* find(std::string_view name) const;
    const std::map<std::string, AtlasSprite, std::less<>>& sprites() const { return m_sprites; }

    static constexpr float kPixelsPerUnit = 16.0f;
    static constexpr int kMaxSide = 4096;

private:
    RgbaImage m_image;
    std::map<std::string, AtlasSprite, std::less<>> m_sprites;
};

} // namespace palisade
