#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace palisade {

struct Color;

// Rendered strings, kept as textures so a label drawn every frame is rasterised once.
class SdlTextCache {
public:
    SdlTextCache(SDL_Renderer* renderer, std::string fontFile);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool ok() const { return !m_fontFile.empty(); }
    // The texture of `text` at `size` pixels in white (tint it when drawing), or null when
    // the text is empty or the font is missing. Owned by the cache.
    SDL_Texture* get(const std::string& text, int size, int* width, int* height);
    std::size_t size() const { return m_entries.size(); }

private:
    TTF_Font* font(int size);
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* m_renderer;
    std::string m_fontFile;
    std::map<int, TTF_Font*> m_fonts;
    std::map<std::pair<int, std::string>, Entry> m_entries;
    std::uint64_t m_clock = 0;
};

// The DejaVu font the game uses, from the usual Debian place; empty when not installed.
std::string findGameFont();

} // namespace palisade
