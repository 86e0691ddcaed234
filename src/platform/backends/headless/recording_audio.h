#pragma once

#include <string>
#include <vector>

#include "platform/sound/audio_output.h"

namespace palisade {

// Plays nothing and remembers every one-shot, for tests and headless runs.
class RecordingAudio final : public AudioOutput {
public:
    struct OneShot {
        std::string source;
        std::string clip;
        float volume;
        float volumeScale;
        float pan = 0.0f;
    };

    void playOneShot(std::string_view source, std::string_view clip, float volume, float volumeScale,
                     float pan) override {
        m_plays.push_back(OneShot{std::string(source), std::string(clip), volume, volumeScale, pan});
    }
    void setListenerVolume(float volume) override { m_listenerVolume = volume; }
    float listenerVolume() const override { return m_listenerVolume; }
    bool silent() const override { return m_silent; }
    // Stands for a machine with no sound device.
    void setSilent(bool silent) { m_silent = silent; }

    const std::vector<OneShot>& plays() const { return m_plays; }
    void clear() { m_plays.clear(); }

private:
    std::vector<OneShot> m_plays;
    float m_listenerVolume = 1.0f;
    bool m_silent = false;
};

} // namespace palisade
