#pragma once

// A hidden 1280×720 window drawn in software, as the screenshots are, with the shipped sprites
// and the game's font: what the renderer tests draw the game on.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_scene_renderer.h"
#include "platform/backends/sdl/sdl_system.h"
#include "platform/backends/sdl/sdl_text_cache.h"
#include "platform/graphics/sprite_atlas.h"
#include "shipped_content.h"

namespace palisade::test {

class SoftwareScreen {
public:
    SoftwareScreen() {
        if (!m_sdl.error().empty()) {
            m_problem = m_sdl.error();
            return;
        }
        if (findGameFont().empty()) {
            m_problem = std::string("cannot find the game's font; install ") + kGameFontPackage;
            return;
        }
        m_window = SDL_CreateWindow("test", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!m_renderer) {
            m_problem = SDL_GetError();
            return;
        }
        m_atlas = std::make_unique<SpriteAtlas>(SpriteAtlas::build(shippedContent().root()));
        m_text = std::make_unique<SdlTextCache>(m_renderer, findGameFont());
        m_scene = std::make_unique<SdlSceneRenderer>(m_renderer, *m_atlas, *m_text);
    }
    ~SoftwareScreen() {
        m_scene.reset();
        m_text.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
    }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    // Empty once the screen is ready to draw on; otherwise what stood in the way.
    const std::string& problem() const { return m_problem; }
    SdlSceneRenderer& scene() { return *m_scene; }
    SdlTextCache& text() { return *m_text; }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    SdlSystem m_sdl{true};
    std::string m_problem;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SpriteAtlas> m_atlas;
    std::unique_ptr<SdlTextCache> m_text;
    std::unique_ptr<SdlSceneRenderer> m_scene;
};

} // namespace palisade::test
