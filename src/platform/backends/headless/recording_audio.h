#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/audio_output.h"

namespace palisade {

// Plays nothing and remembers the one-shots, for tests and headless runs. A run may last a day of
// game time, so only the latest kKept are remembered: when full, the older half is forgotten
// (a test that looks at a few seconds of play never sees that happen). A source that stops
// marks the one-shots it played as stopped; the output keeps no time, so whether a sound was
// still heard then is for the reader to judge.
class RecordingAudio final : public AudioOutput {
public:
    static constexpr std::size_t kKept = 8192;

    struct OneShot {
        std::string source;
        std::string clip;
        float volume;
        float volumeScale;
        float pan = 0.0f;
        std::uint64_t sourceId = 0;
        bool stopped = false; // its source stopped after it was played
    };

    void playOneShot(SoundSource source, std::string_view clip, float volume, float volumeScale, float pan) override {
        if (m_plays.size() == kKept) forgetOlderHalf();
        m_plays.push_back(
            OneShot{std::string(source.name), std::string(clip), volume, volumeScale, pan, source.id, false});
    }
    void stopSource(std::uint64_t source) override {
        ++m_stops;
        for (OneShot& play : m_plays)
            if (play.sourceId == source) play.stopped = true;
    }
    void setListenerVolume(float volume) override { m_listenerVolume = volume; }
    float listenerVolume() const override { return m_listenerVolume; }
    bool silent() const override { return m_silent; }
    // Stands for a machine with no sound device.
    void setSilent(bool silent) { m_silent = silent; }

    // The remembered one-shots, oldest first.
    const std::vector<OneShot>& plays() const { return m_plays; }
    // How many one-shots were forgotten to keep the record bounded.
    std::size_t forgotten() const { return m_forgotten; }
    // How many times a source was stopped (a source that never played is not stopped).
    std::size_t stops() const { return m_stops; }
    void clear() { m_plays.clear(); }

private:
    void forgetOlderHalf() {
        m_plays.erase(m_plays.begin(), m_plays.begin() + static_cast<std::ptrdiff_t>(kKept / 2));
        m_forgotten += kKept / 2;
    }

    std::vector<OneShot> m_plays;
    std::size_t m_forgotten = 0;
    std::size_t m_stops = 0;
    float m_listenerVolume = 1.0f;
    bool m_silent = false;
};

} // namespace palisade
