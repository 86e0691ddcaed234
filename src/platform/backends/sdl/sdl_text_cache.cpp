#include "platform/backends/sdl/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace palisade {

namespace {

constexpr std::size_t kMaxEntries = 512;

// The smallest rectangle holding every pixel of `s` that is more than faintly drawn.
SDL_Rect inkOf(SDL_Surface* s) {
    int left = s->w, right = -1, top = s->h, bottom = -1;
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0 || SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
    const Uint32 faint = (64u << s->format->Ashift) & s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            if ((pixel & s->format->Amask) < faint) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(s);
    if (right < 0) return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace

std::string findGameFont() {
    const char* path = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf";
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

GameFont::GameFont(std::string fontFile) : m_file(std::move(fontFile)) {
    // Mapped rather than read: only the pages of the letters drawn are ever loaded.
    const int fd = m_file.empty() ? -1 : ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            m_bytes = at;
            m_byteCount = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd);
}

GameFont::~GameFont() {
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (m_bytes) ::munmap(m_bytes, m_byteCount);
}

int GameFont::outlineOf(int size) { return std::max(1, (size + 7) / 14); }

TTF_Font* GameFont::font(int size, bool outline) {
    auto it = m_fonts.find({size, outline});
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    if (m_bytes) f = TTF_OpenFontRW(SDL_RWFromConstMem(m_bytes, static_cast<int>(m_byteCount)), 1, size);
    else if (!m_file.empty()) f = TTF_OpenFont(m_file.c_str(), size);
    // The pixel font is drawn with one-pixel strokes; doubled, they hold up once the canvas is
    // shrunk to a small window.
    if (f) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (f && outline) TTF_SetFontOutline(f, outlineOf(size));
    m_fonts[{size, outline}] = f;
    return f;
}

bool GameFont::measure(const std::string& text, int size, bool outlined, int* width, int* height) {
    TTF_Font* f = font(size, false);
    if (!f || TTF_SizeUTF8(f, text.c_str(), width, height) != 0) return false;
    const int o = outlined ? outlineOf(size) : 0;
    *width += 2 * o;
    *height += 2 * o;
    return true;
}

SDL_Surface* GameFont::render(const std::string& text, int size, bool outlined) {
    TTF_Font* fill = font(size, false);
    if (!fill) return nullptr;
    if (!outlined) return TTF_RenderUTF8_Blended(fill, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_Font* edge = font(size, true);
    if (!edge) return nullptr;
    SDL_Surface* letters = TTF_RenderUTF8_Blended(fill, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* outline = TTF_RenderUTF8_Blended(edge, text.c_str(), SDL_Color{20, 16, 14, 255});
    if (!letters || !outline) {
        if (letters) SDL_FreeSurface(letters);
        if (outline) SDL_FreeSurface(outline);
        return nullptr;
    }
    const int o = outlineOf(size);
    SDL_Rect at{o, o, letters->w, letters->h};
    SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(letters, nullptr, outline, &at);
    SDL_FreeSurface(letters);
    return outline;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontFile)
    : m_renderer(renderer), m_font(std::move(fontFile)) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : m_entries) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlTextCache::get(const std::string& text, int size, bool outlined, int* width, int* height,
                               SDL_Rect* ink) {
    if (text.empty()) return nullptr;
    ++m_clock;
    auto key = std::make_tuple(size, outlined, text);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        SDL_Surface* surface = m_font.render(text, size, outlined);
        if (!surface) return nullptr;
        Entry e;
        e.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        e.w = surface->w;
        e.h = surface->h;
        const SDL_Rect covered = inkOf(surface);
        e.inkX = covered.x;
        e.inkY = covered.y;
        e.inkW = covered.w;
        e.inkH = covered.h;
        SDL_FreeSurface(surface);
        if (m_entries.size() >= kMaxEntries) {
            // Counters change every frame; drop the strings not drawn for the longest time.
            std::vector<std::pair<std::uint64_t, std::tuple<int, bool, std::string>>> ages;
            for (auto& [k, v] : m_entries) ages.emplace_back(v.lastUsed, k);
            std::sort(ages.begin(), ages.end());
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
    if (ink) *ink = {it->second.inkX, it->second.inkY, it->second.inkW, it->second.inkH};
    return it->second.texture;
}

} // namespace palisade
