/*
 * Turns strings into white textures and keeps them, so a repeated line needs no new rasterising.
 * SdlTextCache::get() looks a line up by size, outline and text; on a miss add() has GameFont draw
 * a surface, measures its ink, uploads it and stores the entry. prepareLater() and
 * prepareWaiting() fill the same map ahead of need. A counter advanced by get() stamps the
 * entries, and the stamps decide which half goes when the map is full.
 */
#include "platform/backends/sdl/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/graphics/text_outline.h"

namespace palisade {

namespace {

// Tested before an insert: at 512 entries half are dropped, and the new one makes 257.
constexpr std::size_t kMaxEntries = 512;

// The smallest rectangle holding every pixel of `s` that is more than faintly drawn.
SDL_Rect inkOf(SDL_Surface* s) {
    // The box starts inside out, so the first pixel that counts sets all four edges and right
    // stays -1 if none does.
    int left = s->w, right = -1, top = s->h, bottom = -1;
    // Without a 4-byte pixel and an alpha channel to read, the whole surface counts as ink.
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0 || SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
    // The threshold is alpha 64 of 255, shifted into the mask's place so that pixels compare
    // without shifting: alpha 63 is skipped, 64 counts.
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
    // Both edges are inside the box, hence the +1: left 3 and right 10 give a width of 8.
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace

std::string findGameFont() {
    const char* path = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf";
    // With an error code, a path that cannot be examined gives an empty name instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

GameFont::GameFont(std::string fontFile) : m_file(std::move(fontFile)) {
    // Mapped rather than read: only the pages of the letters drawn are ever loaded.
    const int fd = m_file.empty() ? -1 : ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // The mapping outlives the descriptor closed below. If it fails, m_bytes stays null and
        // font() opens the file by name.
        void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            m_bytes = at;
            m_byteCount = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd);
}

GameFont::~GameFont() {
    // Open fonts go on reading from the mapping, so they are closed before it is unmapped.
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (m_bytes) ::munmap(m_bytes, m_byteCount);
}

// A fourteenth of the size, rounded to the nearest pixel and at least 1: size 20 gives 27 / 14 =
// 1, size 21 gives 28 / 14 = 2.
int GameFont::outlineOf(int size) { return std::max(1, (size + 7) / 14); }

TTF_Font* GameFont::font(int size) {
    auto it = m_fonts.find(size);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    // The 1 makes the font close its reader when it is closed; the mapped bytes stay with this
    // object.
    if (m_bytes) f = TTF_OpenFontRW(SDL_RWFromConstMem(m_bytes, static_cast<int>(m_byteCount)), 1, size);
    else if (!m_file.empty()) f = TTF_OpenFont(m_file.c_str(), size);
    // The pixel font is drawn with one-pixel strokes; doubled, they hold up once the canvas is
    // shrunk to a small window.
    if (f) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A failure is stored as null too, so a size that will not open is tried once, not at each
    // draw.
    m_fonts[size] = f;
    return f;
}

bool GameFont::measure(const std::string& text, int size, bool outlined, int* width, int* height) {
    TTF_Font* f = font(size);
    if (!f || TTF_SizeUTF8(f, text.c_str(), width, height) != 0) return false;
    // The outline adds to both sides: at size 16 it is 1 pixel, so a 40 by 16 box becomes 42 by
    // 18.
    const int o = outlined ? outlineOf(size) : 0;
    *width += 2 * o;
    *height += 2 * o;
    return true;
}

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kOutline{20, 16, 14, 255};

// `letters` (white, as the font draws them) over a dark outline of `radius` pixels around them,
// as the letters blended onto the outline would come out. Null when a surface cannot be had.
SDL_Surface* outlined(SDL_Surface* letters, int radius) {
    // A fixed format puts alpha in the top byte, where the loop below reads it.
    SDL_Surface* in = SDL_ConvertSurfaceFormat(letters, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!in) return nullptr;
    Coverage ink;
    ink.width = in->w;
    ink.height = in->h;
    ink.alpha.resize(static_cast<std::size_t>(in->w) * static_cast<std::size_t>(in->h));
    for (int y = 0; y < in->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) + y * in->pitch);
        for (int x = 0; x < in->w; ++x) ink.alpha[static_cast<std::size_t>(y * in->w + x)] = row[x] >> 24;
    }
    SDL_FreeSurface(in);
    const Coverage edge = outlineAround(ink, radius);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, edge.width, edge.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < edge.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        // The letters sit `radius` pixels in from the top left of the outlined picture; positions
        // outside their box count as uncovered.
        const int ly = y - radius;
        for (int x = 0; x < edge.width; ++x) {
            const int lx = x - radius;
            const unsigned letter = lx >= 0 && lx < ink.width && ly >= 0 && ly < ink.height
                                        ? ink.alpha[static_cast<std::size_t>(ly * ink.width + lx)]
                                        : 0u;
            const unsigned under = edge.alpha[static_cast<std::size_t>(y * edge.width + x)];
            // A weighted mean of the two colours, where 127 rounds to the nearest value: letter
            // 128 gives red (255 * 128 + 20 * 127 + 127) / 255 = 138.
            const auto mix = [letter](unsigned over, unsigned below) {
                return (over * letter + below * (255u - letter) + 127u) / 255u;
            };
            // The outline fills only what the letter leaves open, so the sum cannot pass 255:
            // letter 128 over outline 255 gives 128 + 127.
            const unsigned alpha = letter + (under * (255u - letter) + 127u) / 255u;
            row[x] = (alpha << 24) | (mix(kWhite.r, kOutline.r) << 16) | (mix(kWhite.g, kOutline.g) << 8) |
                     mix(kWhite.b, kOutline.b);
        }
    }
    return out;
}

} // namespace

SDL_Surface* GameFont::render(const std::string& text, int size, bool outline) {
    TTF_Font* fill = font(size);
    if (!fill) return nullptr;
    SDL_Surface* letters = TTF_RenderUTF8_Blended(fill, text.c_str(), kWhite);
    if (!letters || !outline) return letters;
    SDL_Surface* out = outlined(letters, outlineOf(size));
    SDL_FreeSurface(letters);
    return out;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontFile)
    : m_renderer(renderer), m_font(std::move(fontFile)) {}

// The renderer must still exist here, because destroying an SDL renderer frees its textures too.
SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : m_entries) SDL_DestroyTexture(e.texture);
}

// The key must not be in the map yet: emplace would keep the old entry and the new texture would
// have no owner. Returns end() when the text cannot be rendered; lastUsed is left for the caller
// to set.
std::map<SdlTextCache::Key, SdlTextCache::Entry>::iterator SdlTextCache::add(const Key& key) {
    const auto& [size, outlined, text] = key;
    SDL_Surface* surface = m_font.render(text, size, outlined);
    if (!surface) return m_entries.end();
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
        std::vector<std::pair<std::uint64_t, Key>> ages;
        for (auto& [k, v] : m_entries) ages.emplace_back(v.lastUsed, k);
        // Oldest stamp first, with equal stamps ordered by key.
        std::sort(ages.begin(), ages.end());
        for (std::size_t i = 0; i < ages.size() / 2; ++i) {
            SDL_DestroyTexture(m_entries[ages[i].second].texture);
            m_entries.erase(ages[i].second);
        }
    }
    // A line drawn on demand no longer has to wait for prepareWaiting().
    m_waiting.erase(key);
    return m_entries.emplace(key, e).first;
}

// The texture is good until a later addition evicts its entry. On a null return the output
// arguments are left untouched.
SDL_Texture* SdlTextCache::get(const std::string& text, int size, bool outlined, int* width, int* height,
                               SDL_Rect* ink) {
    if (text.empty()) return nullptr;
    ++m_clock;
    const Key key{size, outlined, text};
    auto it = m_entries.find(key);
    if (it == m_entries.end()) it = add(key);
    if (it == m_entries.end()) return nullptr;
    it->second.lastUsed = m_clock;
    *width = it->second.w;
    *height = it->second.h;
    if (ink) *ink = {it->second.inkX, it->second.inkY, it->second.inkW, it->second.inkH};
    return it->second.texture;
}

// Notes form a set, so a line noted in many frames waits once.
void SdlTextCache::prepareLater(const std::string& text, int size, bool outlined) {
    if (text.empty()) return;
    Key key{size, outlined, text};
    if (m_entries.count(key) == 0) m_waiting.insert(std::move(key));
}

std::size_t SdlTextCache::prepareWaiting(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (!m_waiting.empty()) {
        // Copied, since the erase below destroys the element and add() still needs the key.
        const Key key = *m_waiting.begin();
        m_waiting.erase(m_waiting.begin());
        if (m_entries.count(key) == 0) {
            auto it = add(key);
            // Stamped as if just drawn; a stamp of 0 would put it first in line for eviction.
            if (it != m_entries.end()) it->second.lastUsed = m_clock;
        }
        // Checked after the work, so a budget of 0 still takes one line off the queue. A line that
        // fails to render is not put back.
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) break;
    }
    return m_waiting.size();
}

} // namespace palisade
