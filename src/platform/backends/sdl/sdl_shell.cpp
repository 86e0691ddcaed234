#include "platform/backends/sdl/sdl_shell.h"

#include <SDL.h>

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace palisade {

void SdlShell::openUrl(std::string_view url) {
    // Only web addresses; the address is one argument to the opener, so nothing in it is
    // ever read as a command.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
    std::string address(url);
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
#else
    char opener[] = "xdg-open";
    char* argv[] = {opener, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) == 0) {
        // xdg-open hands over to the browser and returns at once; reap it without blocking the game.
        int status = 0;
        waitpid(pid, &status, WNOHANG);
    }
#endif
}

void SdlShell::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

} // namespace palisade
