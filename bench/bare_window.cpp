// The least a window program does to show its first frame, for bench_startup to measure the
// game's window start against: SDL's video, a window of the game's size and flags, the renderer
// the game asks for, its drawing canvas, and one texture of the size of the game's sprite atlas,
// uploaded, drawn and presented once. Then it stays up, pumping events, until it is ended.
// It prints the renderer's name just before it presents.
// Usage: bare_window WIDTH HEIGHT ATLAS_WIDTH ATLAS_HEIGHT
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT ATLAS_WIDTH ATLAS_HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const int atlasWidth = std::atoi(argv[3]), atlasHeight = std::atoi(argv[4]);
    if (width <= 0 || height <= 0 || atlasWidth <= 0 || atlasHeight <= 0) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture* atlas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, atlasWidth, atlasHeight);
    if (!canvas || !atlas) return 1;
    const std::vector<Uint32> pixels(static_cast<std::size_t>(atlasWidth) * static_cast<std::size_t>(atlasHeight),
                                     0x8a6a4aff);
    SDL_UpdateTexture(atlas, nullptr, pixels.data(), atlasWidth * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawColor(renderer, 40, 60, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, atlas, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    // Named before the frame goes out: the bench ends the program as soon as the frame arrives.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("%s\n", info.name ? info.name : "?");
    std::fflush(stdout);
    SDL_RenderPresent(renderer);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        SDL_Delay(10);
    }
}
