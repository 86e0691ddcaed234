#include "platform/backends/sdl/sdl_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace palisade {

namespace {

// Sends what is written to standard error nowhere for as long as it lives.
class QuietStderr {
public:
    QuietStderr() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietStderr() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    [[maybe_unused]] int m_saved = -1; // not used by the browser build, which has no stderr to quiet
};

} // namespace

SdlSystem::SdlSystem(bool offscreen) {
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // Drawing offscreen is done in software; backing the hidden window with a GL texture
        // would only load the system's whole GL stack for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // A touch screen plays like a phone: fingers are read as fingers, not as a fake mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = std::string("cannot open a window (") + SDL_GetError() +
                  "); run with --headless, or check that a display is available";
        return;
    }
    m_video = true;
    // With no display to reach, SDL falls back to drawing nowhere: a window nobody can see
    // that runs until killed. Say so instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
        m_error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?); to play without a window, run "
                  "--headless --scene N --seconds S, or take a picture with --screenshot FILE --seconds S";
        return;
    }
    // Sound is welcome but not required: without a sound device the game plays silent. The
    // sound library writes its own complaints about a missing device straight to the terminal;
    // the game says it once, in its own words.
    {
        QuietStderr quiet;
        m_audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (TTF_Init() != 0) {
        m_error = std::string("cannot start font rendering: ") + TTF_GetError();
        return;
    }
    m_ttf = true;
    m_image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

SdlSystem::~SdlSystem() {
    if (m_image) IMG_Quit();
    if (m_ttf) TTF_Quit();
    if (m_audio) Mix_CloseAudio();
    if (m_video) SDL_Quit();
}

} // namespace palisade
