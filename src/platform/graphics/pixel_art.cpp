/*
 * Turns JSON palettes and grids of characters into coloured RGBA sprites with pivots. Loading
 * gathers palettes and shapes from separate folders into two maps keyed by name, and rendering a
 * sprite entry later looks both up, colours the grid, then mirrors and outlines it on request.
 * Names and grid characters are resolved at that later point, so the order in which files are
 * added does not matter, but a missing base or an uncoloured character stays unnoticed until a
 * palette or sprite that needs it is asked for. Shapes and palettes carry their file and JSON
 * pointer so that such late faults still name the right place.
 */
#include "platform/graphics/pixel_art.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/json_file.h"
#include "platform/objects/field_codec.h"

namespace palisade {

namespace fs = std::filesystem;

namespace {

// Bases are a palette or two deep; anything deeper is a loop.
constexpr int kMaxPaletteDepth = 8;
constexpr int kMaxGridSide = 1024;

// Gives -1 for a character that is not a hex digit, which parseColourText turns into no colour at
// all.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string quoted(char c) { return std::string("'") + c + "'"; }

void requireObject(const nlohmann::json& j, const std::string& file, const std::string& pointer, const char* what) {
    if (!j.is_object())
        throw ContentError(file, pointer, std::string("expected ") + what + ", found " + describeJson(j));
}

// Refuses a misspelt key instead of ignoring it, and points the error at that key rather than at
// the whole entry.
void allowOnly(const nlohmann::json& entry, std::initializer_list<std::string_view> keys, const std::string& file,
               const std::string& pointer) {
    if (auto unknown = findUnknownKey(entry, keys))
        throw ContentError(file, pointerJoin(pointer, unknown->key), unknown->expected);
}

// A missing key means false, but a key that is present must hold a real boolean: 1, "true" or null
// is refused.
bool flag(const nlohmann::json& entry, const char* key, const std::string& file, const std::string& pointer) {
    if (!entry.contains(key)) return false;
    const nlohmann::json& v = entry[key];
    if (!v.is_boolean())
        throw ContentError(file, pointerJoin(pointer, key), "expected true or false, found " + describeJson(v));
    return v.get<bool>();
}

// A missing key is reported at the entry itself, since there is no value to point at; a wrong type
// or an empty string is reported at the key. Callers can therefore count on a non-empty result.
std::string text(const nlohmann::json& entry, const char* key, const std::string& file, const std::string& pointer,
                 const char* what) {
    if (!entry.contains(key)) throw ContentError(file, pointer, std::string("expected \"") + key + "\", " + what);
    const nlohmann::json& v = entry[key];
    if (!v.is_string() || v.get<std::string>().empty())
        throw ContentError(file, pointerJoin(pointer, key),
                           std::string("expected ") + what + ", found " + describeJson(v));
    return v.get<std::string>();
}

// A value that is not a string takes the same path as unreadable text, so both give one message.
std::uint32_t colourAt(const nlohmann::json& v, const std::string& file, const std::string& pointer) {
    std::optional<std::uint32_t> c = v.is_string() ? parseColourText(v.get<std::string>()) : std::nullopt;
    if (!c)
        throw ContentError(file, pointer,
                           "expected a colour \"#rrggbb\", \"#rrggbbaa\" or \"transparent\", found " + describeJson(v));
    return *c;
}

// On return there is at least one row, no row is empty and all have the same length. The code that
// colours or measures a grid relies on this when it takes the width from rows.front() and indexes
// other rows by it.
std::vector<std::string> parseRows(const nlohmann::json& v, const std::string& file, const std::string& pointer) {
    if (!v.is_array() || v.empty())
        throw ContentError(file, pointer,
                           "expected a non-empty list of rows of palette characters, found " + describeJson(v));
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = pointerJoin(pointer, i);
        if (!v[i].is_string() || v[i].get<std::string>().empty())
            throw ContentError(file, at, "expected a row of palette characters, found " + describeJson(v[i]));
        rows.push_back(v[i].get<std::string>());
        // The first row is compared with itself and passes. Lengths count bytes, so a character
        // outside ASCII counts as several columns.
        if (rows.back().size() != rows.front().size())
            throw ContentError(file, at,
                               "expected a row of " + std::to_string(rows.front().size()) +
                                   " characters like the first, found " + std::to_string(rows.back().size()));
    }
    // The limit is inclusive: 1024 pixels a side pass and 1025 fail. It also keeps the later casts
    // of these sizes to int in range.
    if (rows.size() > kMaxGridSide || rows.front().size() > kMaxGridSide)
        throw ContentError(file, pointer,
                           "expected a grid of at most " + std::to_string(kMaxGridSide) + " pixels a side");
    return rows;
}

// A pivot is [x, y] in pixels from the bottom-left and may sit on the grid's far edges.
void parsePivot(const nlohmann::json& v, int width, int height, float& x, float& y, const std::string& file,
                const std::string& pointer) {
    // Built before the checks because a wrong form and a wrong range share the same message.
    const std::string expected = "expected a pivot [x, y] with x from 0 to " + std::to_string(width) +
                                 " and y from 0 to " + std::to_string(height) + ", found " + describeJson(v);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw ContentError(file, pointer, expected);
    x = v[0].get<float>();
    y = v[1].get<float>();
    // Fractions are allowed, and both ends belong to the range: on a grid 16 wide, x = 16 passes
    // and x = 16.5 does not.
    if (x < 0.0f || x > static_cast<float>(width) || y < 0.0f || y > static_cast<float>(height))
        throw ContentError(file, pointer, expected);
}

// Serves both named shapes and rows written straight into a sprite entry, so the two follow the
// same rules for the grid and the pivot.
void parseShapeBody(const nlohmann::json& entry, PixelShape& shape, const std::string& file,
                    const std::string& pointer) {
    // A missing "rows" is passed on as a JSON null, which parseRows refuses with its usual message
    // at the "rows" pointer.
    shape.rows =
        parseRows(entry.contains("rows") ? entry["rows"] : nlohmann::json(), file, pointerJoin(pointer, "rows"));
    const int w = static_cast<int>(shape.rows.front().size()), h = static_cast<int>(shape.rows.size());
    // A grid 5 wide gets 2.5, the middle of its third column. This default must be set before the
    // optional pivot below overwrites it.
    shape.pivotX = static_cast<float>(w) * 0.5f; // the feet's centre, the usual choice
    shape.pivotY = 0.0f;
    if (entry.contains("pivot"))
        parsePivot(entry["pivot"], w, h, shape.pivotX, shape.pivotY, file, pointerJoin(pointer, "pivot"));
    // Kept because the characters are checked against a palette later, in colourGrid, when the
    // JSON is no longer at hand.
    shape.file = file;
    shape.pointer = pointer;
}

// Checks the characters here rather than on loading, because which ones are allowed depends on the
// palette. No character is transparent by default: the palette has to give it a transparent
// colour. The error names the file that holds the rows, which for a named shape is not the
// sprite's own file.
PixelSprite colourGrid(const PixelShape& shape, const Palette& palette, const std::string& paletteName) {
    PixelSprite out;
    out.image.width = static_cast<int>(shape.rows.front().size());
    out.image.height = static_cast<int>(shape.rows.size());
    out.image.pixels.resize(static_cast<std::size_t>(out.image.width) * out.image.height);
    for (int y = 0; y < out.image.height; ++y) {
        // Text rows and image rows both run from the top down, so y needs no flip; the pivot alone
        // is measured from the bottom.
        const std::string& row = shape.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < out.image.width; ++x) {
            auto it = palette.colours.find(row[static_cast<std::size_t>(x)]);
            if (it == palette.colours.end())
                throw ContentError(shape.file,
                                   pointerJoin(pointerJoin(shape.pointer, "rows"), static_cast<std::size_t>(y)),
                                   "expected characters of palette \"" + paletteName + "\", found " +
                                       quoted(row[static_cast<std::size_t>(x)]) + " at column " + std::to_string(x));
            out.image.at(x, y) = it->second;
        }
    }
    out.pivotX = shape.pivotX;
    out.pivotY = shape.pivotY;
    return out;
}

} // namespace

std::optional<std::uint32_t> parseColourText(std::string_view text) {
    if (text == "transparent") return 0u;
    // The length is tested first, so text[0] is not read from an empty view.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0) return std::nullopt;
        // Eight digits are the most that get here, and they fill the 32 bits exactly.
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    // Six digits lack an alpha, so an opaque one is added: "#ff8000" is read as 0xff8000 and
    // becomes 0xff8000ff.
    return text.size() == 7 ? (value << 8 | 0xffu) : value;
}

// Reads from the input and writes to a separate image, so border pixels already drawn do not count
// as opaque and the border stays one pixel thick. A single opaque pixel becomes a 3 x 3 image: the
// pixel in the middle, the colour on its four sides and transparent corners.
PixelSprite withOutline(const PixelSprite& sprite, std::uint32_t colour) {
    const RgbaImage& in = sprite.image;
    PixelSprite out;
    out.image.width = in.width + 2;
    out.image.height = in.height + 2;
    out.image.pixels.assign(static_cast<std::size_t>(out.image.width) * out.image.height, 0u);
    // The bounds come before the pixel read, so places outside the input count as transparent. Any
    // alpha above zero counts as opaque, so half-transparent pixels keep their own colour and get
    // a border too.
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < in.width && y < in.height && alphaOf(in.at(x, y)) > 0;
    };
    for (int y = 0; y < out.image.height; ++y)
        for (int x = 0; x < out.image.width; ++x) {
            // The output is shifted by one pixel against the input, so its first column and row
            // look at -1.
            const int sx = x - 1, sy = y - 1;
            if (opaque(sx, sy)) out.image.at(x, y) = in.at(sx, sy);
            else if (opaque(sx - 1, sy) || opaque(sx + 1, sy) || opaque(sx, sy - 1) || opaque(sx, sy + 1))
                out.image.at(x, y) = colour;
        }
    // The new column on the left and the new row at the bottom push the art away from the corner
    // the pivot is measured from.
    out.pivotX = sprite.pivotX + 1.0f;
    out.pivotY = sprite.pivotY + 1.0f;
    return out;
}

PixelSprite mirroredX(const PixelSprite& sprite) {
    PixelSprite out = sprite;
    for (int y = 0; y < out.image.height; ++y) {
        auto row = out.image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.image.width;
        std::reverse(row, row + out.image.width);
    }
    // The pivot is a distance from the left edge, not a pixel index, so it is taken from the full
    // width: 3 in an image 16 wide becomes 13, and a centred 8 stays 8.
    out.pivotX = static_cast<float>(out.image.width) - sprite.pivotX;
    return out;
}

// One object collects all files of both folders, which is what lets a name repeated in two files
// be noticed. The first fault ends the load.
PixelArtSources PixelArtSources::load(const ContentFiles& files) {
    PixelArtSources sources;
    for (const fs::path& file : files.filesIn("palettes")) {
        const std::string shown = contentDisplayName(file, files.root());
        sources.addPalettes(parseContentFile(files, file, shown), shown);
    }
    for (const fs::path& file : files.filesIn("shapes")) {
        const std::string shown = contentDisplayName(file, files.root());
        sources.addShapes(parseContentFile(files, file, shown), shown);
    }
    return sources;
}

// The base is stored as a name and not looked up, so a palette may build on one from a file that
// is added later.
void PixelArtSources::addPalettes(const nlohmann::json& doc, const std::string& file) {
    requireObject(doc, file, "", "an object of named palettes");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string pointer = pointerJoin("", it.key());
        // A JSON object holds one value per key, so a clash here comes from a document added
        // earlier.
        if (auto known = m_palettes.find(it.key()); known != m_palettes.end())
            throw ContentError(file, pointer,
                               "expected a palette name unique across content/palettes, found \"" + it.key() +
                                   "\" already defined in " + known->second.file);
        requireObject(it.value(), file, pointer, "a palette {\"<character>\": \"#rrggbb\", ...}");
        RawPalette raw;
        raw.file = file;
        raw.pointer = pointer;
        for (auto c = it.value().begin(); c != it.value().end(); ++c) {
            const std::string at = pointerJoin(pointer, c.key());
            // Both reserved keys are longer than one character and cannot clash with a colour.
            // text() refuses an empty name, which matters because palette() reads an empty base as
            // the end of the chain.
            if (c.key() == "base") raw.base = text(it.value(), "base", file, pointer, "the name of another palette");
            else if (c.key() == "outline") raw.own.outline = colourAt(c.value(), file, at);
            else if (c.key().size() == 1 && c.key()[0] > ' ' && c.key()[0] <= '~')
                raw.own.colours[c.key()[0]] = colourAt(c.value(), file, at);
            else
                throw ContentError(file, at,
                                   "expected a single visible character, \"base\" or \"outline\", found \"" + c.key() +
                                       "\"");
        }
        m_palettes.emplace(it.key(), std::move(raw));
    }
}

void PixelArtSources::addShapes(const nlohmann::json& doc, const std::string& file) {
    requireObject(doc, file, "", "an object of named shapes");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string pointer = pointerJoin("", it.key());
        if (auto known = m_shapes.find(it.key()); known != m_shapes.end())
            throw ContentError(file, pointer,
                               "expected a shape name unique across content/shapes, found \"" + it.key() +
                                   "\" already defined in " + known->second.file);
        requireObject(it.value(), file, pointer, "a shape {\"rows\": [...], \"pivot\": [x, y]}");
        allowOnly(it.value(), {"rows", "pivot"}, file, pointer);
        PixelShape shape;
        parseShapeBody(it.value(), shape, file, pointer);
        m_shapes.emplace(it.key(), std::move(shape));
    }
}

// Follows the bases by name, then folds them into a fresh palette. The file and pointer passed in
// are blamed when the first name is unknown; an unknown base is blamed on the palette that names
// it.
Palette PixelArtSources::palette(const std::string& name, const std::string& file, const std::string& pointer) const {
    std::vector<const RawPalette*> chain; // the named palette first, its furthest base last
    std::string next = name;
    while (!next.empty()) {
        auto it = m_palettes.find(next);
        if (it == m_palettes.end()) {
            if (chain.empty())
                throw ContentError(file, pointer,
                                   "expected the name of a palette from content/palettes, found \"" + next + "\"");
            throw ContentError(chain.back()->file, pointerJoin(chain.back()->pointer, "base"),
                               "expected the name of a palette from content/palettes, found \"" + next + "\"");
        }
        // Eight palettes may be chained and the ninth is refused. A palette based on itself is
        // pushed eight times and caught on the next turn, so a loop cannot run on.
        if (static_cast<int>(chain.size()) >= kMaxPaletteDepth)
            throw ContentError(it->second.file, pointerJoin(it->second.pointer, "base"),
                               "expected palettes that do not build on themselves, found a loop through \"" + next +
                                   "\"");
        chain.push_back(&it->second);
        next = it->second.base;
    }
    Palette folded;
    // Goes from the furthest base to the named palette, so nearer colours overwrite those they
    // build on. If a base makes 'a' red and the named palette makes it blue, 'a' ends up blue.
    for (auto p = chain.rbegin(); p != chain.rend(); ++p) {
        for (const auto& [c, colour] : (*p)->own.colours) folded.colours[c] = colour;
        // Replaced only where a palette sets one, so an outline is inherited like the colours.
        if ((*p)->own.outline) folded.outline = (*p)->own.outline;
    }
    return folded;
}

// The pointer leads into the map, whose entries stay in place when more shapes are added. Null
// means the name is unknown, and renderSprite turns that into an error.
const PixelShape* PixelArtSources::shape(std::string_view name) const {
    auto it = m_shapes.find(name);
    return it == m_shapes.end() ? nullptr : &it->second;
}

PixelSprite PixelArtSources::renderSprite(const nlohmann::json& entry, const std::string& file,
                                          const std::string& pointer) const {
    requireObject(entry, file, pointer, "a sprite {\"shape\" or \"rows\", \"palette\", ...}");
    allowOnly(entry, {"shape", "rows", "pivot", "palette", "outline", "flipX"}, file, pointer);
    // Equal answers mean both keys or neither, so one comparison refuses both cases.
    if (entry.contains("shape") == entry.contains("rows"))
        throw ContentError(file, pointer, "expected exactly one of \"shape\" (a name from content/shapes) or \"rows\"");
    const std::string paletteName = text(entry, "palette", file, pointer, "the name of a palette");
    const Palette palette = this->palette(paletteName, file, pointerJoin(pointer, "palette"));

    // Declared outside the branches because shape may point at it until the colouring is done.
    PixelShape own;
    const PixelShape* shape = &own;
    if (entry.contains("rows")) {
        parseShapeBody(entry, own, file, pointer);
    } else {
        const std::string shapeName = text(entry, "shape", file, pointer, "the name of a shape");
        shape = this->shape(shapeName);
        if (!shape)
            throw ContentError(file, pointerJoin(pointer, "shape"),
                               "expected the name of a shape from content/shapes, found \"" + shapeName + "\"");
        if (entry.contains("pivot")) {
            // The entry's pivot goes into a copy, so other sprites of the shared shape keep
            // theirs. The copy also keeps the shape's file and pointer, so a bad character is
            // still reported where the rows are written.
            own = *shape;
            parsePivot(entry["pivot"], static_cast<int>(own.rows.front().size()), static_cast<int>(own.rows.size()),
                       own.pivotX, own.pivotY, file, pointerJoin(pointer, "pivot"));
            shape = &own;
        }
    }
    PixelSprite sprite = colourGrid(*shape, palette, paletteName);
    // Mirroring before or after the outline gives the same pivot: 3 of 16 becomes 13 and then 14,
    // or 4 of 18 and then 14.
    if (flag(entry, "flipX", file, pointer)) sprite = mirroredX(sprite);
    // The entry merely switches the outline on; its colour comes from the palette or one of its
    // bases.
    if (flag(entry, "outline", file, pointer)) {
        if (!palette.outline)
            throw ContentError(file, pointerJoin(pointer, "outline"),
                               "expected a palette with an \"outline\" colour, found none in \"" + paletteName + "\"");
        sprite = withOutline(sprite, *palette.outline);
    }
    return sprite;
}

} // namespace palisade
