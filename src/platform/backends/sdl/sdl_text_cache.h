#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace palisade {

struct Color;

// The game's font at every size asked for, opened once each. Text is drawn white, so that a
// tint colours it; light text gets a dark outline, which keeps it readable over the
// battlefield as the outlined pixel art is (dark text on a light sheet needs none). The
// outline is spread from the letters' own coverage: a stroked second rasterisation of every
// glyph would cost as much again as the letters.
class GameFont {
public:
    explicit GameFont(std::string fontFile);
    ~GameFont();
    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;

    bool ok() const { return !m_file.empty(); }
    // The outline's width around the letters of a `size` pixel line.
    static int outlineOf(int size);
    // The box `text` takes when drawn at `size`, outline included; false when it cannot be measured.
    bool measure(const std::string& text, int size, bool outlined, int* width, int* height);
    // `text` drawn white, with its outline or without; the caller frees the surface. Null when it
    // cannot be.
    SDL_Surface* render(const std::string& text, int size, bool outlined);

private:
    TTF_Font* font(int size);
    std::string m_file;
    // The file, mapped once: the font is a large one, opened again for each size, and each
    // opening would otherwise read its tables from the disk anew.
    void* m_bytes = nullptr;
    std::size_t m_byteCount = 0;
    std::map<int, TTF_Font*> m_fonts;
};

// Rendered strings, kept as textures so a label drawn every frame is rasterised once.
class SdlTextCache {
public:
    SdlTextCache(SDL_Renderer* renderer, std::string fontFile);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool ok() const { return m_font.ok(); }
    // The texture of `text` at `size` pixels in white (tint it when drawing), or null when
    // the text is empty or the font is missing. Owned by the cache. `ink`, when given, gets
    // the part of the texture the letters and their outline cover.
    SDL_Texture* get(const std::string& text, int size, bool outlined, int* width, int* height,
                     SDL_Rect* ink = nullptr);
    std::size_t size() const { return m_entries.size(); }
    // Notes a line that a frame lists but does not show (a panel covers it), to be rasterised
    // by prepareWaiting() rather than delay the frame it is hidden in.
    void prepareLater(const std::string& text, int size, bool outlined);
    // Rasterises lines noted by prepareLater(), as many as fit in `budgetMs` of time (at least
    // one); returns how many are still waiting.
    std::size_t prepareWaiting(double budgetMs);

private:
    using Key = std::tuple<int, bool, std::string>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int inkX = 0, inkY = 0, inkW = 0, inkH = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<Key, Entry>::iterator add(const Key& key);

    SDL_Renderer* m_renderer;
    GameFont m_font;
    std::map<Key, Entry> m_entries;
    std::set<Key> m_waiting;
    std::uint64_t m_clock = 0;
};

// The package that holds the game's font, for messages that say what to install.
inline constexpr const char* kGameFontPackage = "fonts-dotgothic16";

// The game's pixel font (drawn on a 16-pixel grid, so it stays crisp at the sizes the canvas
// is shown at), from the usual Debian place; empty when not installed.
std::string findGameFont();

} // namespace palisade
