#pragma once

#include <string_view>

namespace palisade {

// The operating system around the game: a browser for outside pages, the way out, and the
// system cursor.
class SystemShell {
public:
    virtual ~SystemShell() = default;
    // Opens the address in the system's browser. Never through a shell: the address is
    // passed as one argument to the opener program. Whether it worked may be known only later.
    virtual void openUrl(std::string_view url) = 0;
    // True once for each page asked for that could not be opened (there was no opener, or it
    // gave up), so the game can say so. Never waits.
    virtual bool takeOpenFailure() = 0;
    // Asks the program to end after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual void setCursorVisible(bool visible) = 0;
};

} // namespace palisade
