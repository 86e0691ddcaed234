#pragma once

#include <string>
#include <vector>

#include "platform/services/system_shell.h"

namespace palisade {

// Opens nothing and remembers what the game asked for; a test may make the pages fail.
class RecordingShell final : public SystemShell {
public:
    void openUrl(std::string_view url) override {
        m_opened.emplace_back(url);
        if (m_pagesFail) ++m_failures;
    }
    bool takeOpenFailure() override {
        if (m_failures == 0) return false;
        --m_failures;
        return true;
    }
    // From now on every page asked for fails to open (as on a machine with no browser).
    void setPagesFail(bool fail) { m_pagesFail = fail; }
    void quit() override { m_quit = true; }
    bool quitRequested() const override { return m_quit; }
    void setCursorVisible(bool visible) override { m_cursorVisible = visible; }

    const std::vector<std::string>& opened() const { return m_opened; }
    bool cursorVisible() const { return m_cursorVisible; }

private:
    std::vector<std::string> m_opened;
    bool m_quit = false;
    bool m_cursorVisible = true;
    bool m_pagesFail = false;
    int m_failures = 0;
};

} // namespace palisade
