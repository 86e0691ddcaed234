/*
 * Turns label strings into white textures and keeps them for reuse, keyed by size and text. A
 * lookup tries the stored entries first, then opens the font at that size if needed, renders the
 * string and uploads it. Each non-empty lookup advances a counter, and the value stamped on the
 * entry it returns decides what goes when the cache is full.
 */
#include "platform/backends/sdl/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace palisade {

namespace {
constexpr std::size_t kMaxEntries = 512;
}

std::string findGameFont() {
    const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // Tried in order, so the first installed file wins; with the error_code overload a failed
    // check counts as absent instead of throwing.
    for (const char* path : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontFile)
    : m_renderer(renderer), m_fontFile(std::move(fontFile)) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : m_entries) SDL_DestroyTexture(e.texture);
    for (auto& [size, f] : m_fonts) TTF_CloseFont(f);
}

TTF_Font* SdlTextCache::font(int size) {
    auto it = m_fonts.find(size);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = m_fontFile.empty() ? nullptr : TTF_OpenFont(m_fontFile.c_str(), size);
    // A null result is stored too, so a font that fails to open is not tried again at that size.
    m_fonts[size] = f;
    return f;
}

SDL_Texture* SdlTextCache::get(const std::string& text, int size, int* width, int* height) {
    if (text.empty()) return nullptr;
    ++m_clock;
    auto key = std::make_pair(size, text);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        TTF_Font* f = font(size);
        if (!f) return nullptr;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        Entry e;
        e.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        e.w = surface->w;
        e.h = surface->h;
        SDL_FreeSurface(surface);
        if (m_entries.size() >= kMaxEntries) {
            // Counters change every frame; drop the strings not drawn for the longest time.
            std::vector<std::pair<std::uint64_t, std::pair<int, std::string>>> ages;
            for (auto& [k, v] : m_entries) ages.emplace_back(v.lastUsed, k);
            std::sort(ages.begin(), ages.end());
            // At 512 entries the 256 least recently used go, which destroys textures handed out
            // earlier. The new string is inserted afterwards, making 257, so it cannot evict
            // itself.
            for (std::size_t i = 0; i < ages.size() / 2; ++i) {
                SDL_DestroyTexture(m_entries[ages[i].second].texture);
                m_entries.erase(ages[i].second);
            }
        }
        it = m_entries.emplace(key, e).first;
    }
    it->second.lastUsed = m_clock;
    *width = it->second.w;
    *height = it->second.h;
    return it->second.texture;
}

} // namespace palisade
