#pragma once

#include <string>

namespace palisade {

// SDL and its companion libraries, started for the life of this object. With `offscreen`,
// nothing needs a display or a sound card: SDL's offscreen video and dummy audio drivers
// are used (screenshots, CI).
class SdlSystem {
public:
    explicit SdlSystem(bool offscreen);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    // Empty when everything started; otherwise what failed, for the player.
    const std::string& error() const { return m_error; }
    bool audioAvailable() const { return m_audio; }

private:
    std::string m_error;
    bool m_video = false;
    bool m_audio = false;
    bool m_ttf = false;
    bool m_image = false;
};

} // namespace palisade
