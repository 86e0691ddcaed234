/*
 * Gathers the sprites of the content folder and packs them into one image with a table of
 * rectangles and pivots. Building renders each entry through PixelArtSources, refusing repeated
 * names, and hands the list to the packing step, which sorts it, tries strips of growing width and
 * copies the sprites into the best layout. The sorted sprites, the pointers to them and their
 * placements share one index, so their order must stay the same from the sort to the final copy.
 */
#include "platform/graphics/sprite_atlas.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/json_file.h"
#include "platform/objects/field_codec.h"

namespace palisade {

namespace fs = std::filesystem;

namespace {

constexpr int kMinSide = 64;

struct Placement {
    int x = 0, y = 0;
};

// The result is at least kMinSide: 10 gives 64, 64 stays 64 and 65 gives 128.
int nextPowerOfTwo(int v) {
    int p = kMinSide;
    while (p < v) p *= 2;
    return p;
}

// Bottom-left skyline packing into a strip `width` wide: every sprite goes where its top is
// highest (then leftmost). Each column remembers the first free row below what it holds,
// counting the row of padding, and each sprite claims the column of padding to its right, so
// no two sprites ever touch and none touches the edges. Gives up (nothing) when a sprite is
// too wide for the strip.
std::optional<std::vector<Placement>> packStrip(int width, const std::vector<const PixelSprite*>& order,
                                                int& usedHeight) {
    // Starts at 1 rather than 0, which keeps the top row of the atlas empty.
    std::vector<int> free(static_cast<std::size_t>(width), 1);
    std::vector<Placement> placed;
    usedHeight = 1;
    for (const PixelSprite* s : order) {
        const int w = s->image.width, h = s->image.height;
        // The sprite needs a free column on each side. Passing this test also means the loop below
        // runs at least once, so best is set when it is read.
        if (w + 2 > width) return std::nullopt;
        std::optional<Placement> best;
        for (int x = 1; x + w + 1 <= width;) {
            const auto first = free.begin() + x;
            // The range is w + 1 columns, the sprite and its padding; the sprite must clear the
            // furthest of them.
            const int y = *std::max_element(first, first + w + 1);
            // The strict comparison keeps the leftmost place when several are equally high.
            if (!best || y < best->y) best = Placement{x, y};
            int next = x + 1;
            // Skips starts within a level stretch: moving right there keeps the same level in the
            // range and can only add columns, so the place cannot get higher.
            while (next < width && free[static_cast<std::size_t>(next)] == free[static_cast<std::size_t>(next - 1)])
                ++next;
            x = next;
        }
        // A 16 x 16 sprite at (1, 1) sets columns 1 to 17 to 18, so an equal sprite after it goes
        // to (18, 1) if the strip has room.
        std::fill(free.begin() + best->x, free.begin() + best->x + w + 1, best->y + h + 1);
        usedHeight = std::max(usedHeight, best->y + h + 1);
        placed.push_back(*best);
    }
    return placed;
}

// Does no clipping or blending; the source has to fit at the given place, which the packing
// ensures.
void blit(RgbaImage& into, const RgbaImage& from, int x0, int y0) {
    for (int y = 0; y < from.height; ++y)
        std::copy_n(from.pixels.begin() + static_cast<std::ptrdiff_t>(y) * from.width, from.width,
                    into.pixels.begin() + static_cast<std::ptrdiff_t>(y0 + y) * into.width + x0);
}

} // namespace

SpriteAtlas SpriteAtlas::build(const fs::path& contentRoot) { return build(ContentFiles::read(contentRoot)); }

SpriteAtlas SpriteAtlas::build(const ContentFiles& files) {
    const PixelArtSources sources = PixelArtSources::load(files);
    std::vector<std::pair<std::string, PixelSprite>> sprites;
    // Remembers which file defined a name, so the error for a repeat can point to the first one.
    std::map<std::string, std::string> origin;
    for (const fs::path& file : files.filesIn("sprites")) {
        const std::string shown = contentDisplayName(file, files.root());
        const nlohmann::json doc = parseContentFile(files, file, shown);
        if (!doc.is_object())
            throw ContentError(shown, "", "expected an object of named sprites, found " + describeJson(doc));
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string pointer = pointerJoin("", it.key());
            if (auto known = origin.find(it.key()); known != origin.end())
                throw ContentError(shown, pointer,
                                   "expected a sprite name unique across content/sprites, found \"" + it.key() +
                                       "\" already defined in " + known->second);
            origin.emplace(it.key(), shown);
            sprites.emplace_back(it.key(), sources.renderSprite(it.value(), shown, pointer));
        }
    }
    return pack(std::move(sprites));
}

SpriteAtlas SpriteAtlas::pack(std::vector<std::pair<std::string, PixelSprite>> sprites) {
    // Taller sprites go first, then wider ones. The name settles the remaining ties, so the layout
    // does not depend on the order of the input.
    std::sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) {
        const RgbaImage &ia = a.second.image, &ib = b.second.image;
        if (ia.height != ib.height) return ia.height > ib.height;
        if (ia.width != ib.width) return ia.width > ib.width;
        return a.first < b.first;
    });
    std::vector<const PixelSprite*> order;
    // These point into sprites, which must not be reordered or resized from here on.
    for (const auto& [name, sprite] : sprites) order.push_back(&sprite);

    std::optional<std::vector<Placement>> best;
    int bestW = 0, bestH = 0;
    for (int width = kMinSide; width <= kMaxSide; width *= 2) {
        int used = 0;
        std::optional<std::vector<Placement>> placed = packStrip(width, order, used);
        // Too narrow or too tall a strip is skipped, as a wider one may still work. kMaxSide is a
        // power of two, so rounding up an accepted height does not pass it.
        if (!placed || used > kMaxSide) continue;
        const int height = nextPowerOfTwo(used);
        const long long area = static_cast<long long>(width) * height, bestArea = static_cast<long long>(bestW) * bestH;
        // The smallest area wins, and on a tie the shorter longest side: 128 x 128 beats 64 x 256.
        // An empty list yields a blank 64 x 64 atlas.
        if (!best || area < bestArea || (area == bestArea && std::max(width, height) < std::max(bestW, bestH))) {
            best = std::move(placed);
            bestW = width;
            bestH = height;
        }
    }
    if (!best)
        throw ContentError("content/sprites", "",
                           "expected sprites that fit one " + std::to_string(kMaxSide) + " x " +
                               std::to_string(kMaxSide) + " atlas");

    SpriteAtlas atlas;
    atlas.m_image.width = bestW;
    atlas.m_image.height = bestH;
    atlas.m_image.pixels.assign(static_cast<std::size_t>(bestW) * bestH, 0u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& [name, sprite] = sprites[i];
        const Placement at = (*best)[i];
        blit(atlas.m_image, sprite.image, at.x, at.y);
        // Catches repeated names from callers that pack their own list; build has already refused
        // them.
        if (!atlas.m_sprites
                 .emplace(name, AtlasSprite{at.x, at.y, sprite.image.width, sprite.image.height, sprite.pivotX,
                                            sprite.pivotY})
                 .second)
            throw ContentError("content/sprites", pointerJoin("", name),
                               "expected a sprite name used once, found it twice");
    }
    return atlas;
}

const AtlasSprite* SpriteAtlas::find(std::string_view name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

} // namespace palisade
