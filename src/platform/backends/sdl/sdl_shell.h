#pragma once

#include <string>
#include <vector>

#include "platform/services/system_shell.h"

namespace palisade {

// The desktop around the game: pages open in the system's browser (xdg-open, started
// directly, never through a shell), quitting ends the window loop, and the cursor is SDL's.
// In the browser build pages open in a new tab that cannot script the game's page.
class SdlShell final : public SystemShell {
public:
    // `opener` is the program handed each address: "xdg-open" from the PATH unless a test
    // gives a path of its own.
    explicit SdlShell(std::string opener = "xdg-open") : m_opener(std::move(opener)) {}
    ~SdlShell() override;
    SdlShell(const SdlShell&) = delete;
    SdlShell& operator=(const SdlShell&) = delete;

    void openUrl(std::string_view url) override;
    bool takeOpenFailure() override;
    void quit() override { m_quit = true; }
    bool quitRequested() const override { return m_quit; }
    void setCursorVisible(bool visible) override;

    // Collects the openers that have ended, so that none lingers as a defunct process, and
    // counts those that gave up. Never waits; the window loop calls it every frame.
    void reapOpeners();
    // Openers started and not yet collected.
    std::size_t openersRunning() const { return m_running.size(); }

private:
    std::string m_opener;
    std::vector<int> m_running; // process ids
    int m_failures = 0;
    bool m_quit = false;
};

} // namespace palisade
