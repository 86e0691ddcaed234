#pragma once

#include <SDL.h>

#include <cstring>

namespace palisade::test {

struct Rgb {
    int r, g, b;
};

// The colour of one pixel of a rendered surface, whatever its pixel format.
inline Rgb pixelAt(SDL_Surface* s, int x, int y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

} // namespace palisade::test
