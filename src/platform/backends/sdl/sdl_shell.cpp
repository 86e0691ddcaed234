#include "platform/backends/sdl/sdl_shell.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace palisade {

SdlShell::~SdlShell() {
    // Those still running are handed to the system when the game ends; it collects them.
    reapOpeners();
}

void SdlShell::openUrl(std::string_view url) {
    // Only web addresses; the address is one argument to the opener, so nothing in it is
    // ever read as a command.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
    std::string address(url);
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page. With "noopener" the call hands
    // back nothing to go by: a blocked pop-up is the browser's own to report.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
#else
    std::string opener = m_opener;
    char* argv[] = {opener.data(), address.data(), nullptr};
    pid_t pid = 0;
    // The opener hands the page to the browser and ends; reapOpeners collects it later, so
    // the game never waits on it.
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) == 0) m_running.push_back(pid);
    else ++m_failures;
#endif
}

void SdlShell::reapOpeners() {
#ifndef __EMSCRIPTEN__
    auto ended = [this](int pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return false; // still running
        // It ended: an opener that found no browser, or failed, exits non-zero. (Gone without
        // a status, collected by someone else, says nothing either way.)
        if (r > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) ++m_failures;
        return true;
    };
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(), ended), m_running.end());
#endif
}

bool SdlShell::takeOpenFailure() {
    reapOpeners();
    if (m_failures == 0) return false;
    --m_failures;
    return true;
}

void SdlShell::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

} // namespace palisade
