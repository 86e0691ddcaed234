#pragma once

#include "platform/services/system_shell.h"

namespace palisade {

// The desktop around the game: pages open in the system's browser (xdg-open, started
// directly, never through a shell), quitting ends the window loop, and the cursor is SDL's.
// In the browser build pages open in a new tab that cannot script the game's page.
class SdlShell final : public SystemShell {
public:
    void openUrl(std::string_view url) override;
    void quit() override { m_quit = true; }
    bool quitRequested() const override { return m_quit; }
    void setCursorVisible(bool visible) override;

private:
    bool m_quit = false;
};

} // namespace palisade
