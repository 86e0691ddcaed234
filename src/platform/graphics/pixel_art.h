#pragma once

// The game's art is text: pixel grids of palette characters (content/shapes, or rows written
// straight into a sprite entry) coloured by palettes (content/palettes). One grid serves both
// armies because only the palette says which colour a character is.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace palisade {

class ContentFiles;

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBBAA, row 0 = top

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

constexpr std::uint32_t alphaOf(std::uint32_t rgba) { return rgba & 0xffu; }

// "#rrggbb", "#rrggbbaa" or "transparent"; nothing for any other text.
std::optional<std::uint32_t> parseColourText(std::string_view text);

// What each character of a grid is drawn in. A palette may build on another ("base") and
// name the colour of the outline that sprites ask for.
struct Palette {
    std::map<char, std::uint32_t> colours;
    std::optional<std::uint32_t> outline;
};

// A grid with its pivot, in pixels from its bottom-left corner.
struct PixelShape {
    std::vector<std::string> rows;
    float pivotX = 0.0f, pivotY = 0.0f;
    std::string file, pointer; // where it is written, for faults found when it is coloured
};

struct PixelSprite {
    RgbaImage image;
    float pivotX = 0.0f, pivotY = 0.0f; // pixels from the image's bottom-left corner
};

// Adds a 1-px border of `colour` on every transparent pixel beside (not diagonally) an opaque
// one; the image grows by a pixel on each side so the border never clips.
PixelSprite withOutline(const PixelSprite& sprite, std::uint32_t colour);
PixelSprite mirroredX(const PixelSprite& sprite);

// The palettes and shapes that sprite entries refer to. Every fault throws ContentError
// naming the file, the JSON pointer and what was expected.
class PixelArtSources {
public:
    // Reads content/palettes/*.json and content/shapes/*.json from the bytes read at start; files
    // are shown in errors relative to the root's parent ("content/shapes/soldier.json").
    static PixelArtSources load(const ContentFiles& files);

    // One file's document of named palettes or shapes; a name already known is refused.
    void addPalettes(const nlohmann::json& doc, const std::string& file);
    void addShapes(const nlohmann::json& doc, const std::string& file);

    // The palette with its bases folded in.
    Palette palette(const std::string& name, const std::string& file, const std::string& pointer) const;
    const PixelShape* shape(std::string_view name) const;
    bool hasPalette(std::string_view name) const { return m_palettes.count(std::string(name)) > 0; }

    // Colours one content/sprites entry: {"shape"} or {"rows", "pivot"}, with "palette" and
    // the optional "outline" and "flipX".
    PixelSprite renderSprite(const nlohmann::json& entry, const std::string& file, const std::string& pointer) const;

private:
    struct RawPalette {
        Palette own;
        std::string base;
        std::string file, pointer;
    };
    std::map<std::string, RawPalette, std::less<>> m_palettes;
    std::map<std::string, PixelShape, std::less<>> m_shapes;
};

} // namespace palisade
