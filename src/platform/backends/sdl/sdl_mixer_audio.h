#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/audio_output.h"
#include "platform/sound/pcm_clip.h"
#include "platform/sound/peak_limiter.h"

struct Mix_Chunk;

namespace palisade {

class ContentLibrary;

// Sound through SDL_mixer. A clip is synthesized from its checked recipe the first time it is
// played and kept for later plays, so start-up renders nothing. One-shots layer: every source
// plays from one shared pool of mixer channels, as many at once as the pool holds; only when
// all of them sound is the oldest one-shot of all cut for the newest. The listener volume is
// the mixer's master volume over everything. Each one-shot is placed between the speakers by
// its pan and mixed with headroom; a peak limiter on the finished mix gives the level back
// without letting a crowd of sounds reach full scale.
// A song takes far longer to synthesize than a frame lasts, so it is rendered on a worker
// thread (where there are no threads, in the first poll after it was asked for) and starts as
// soon as it is ready: the title never waits for its music.
class SdlMixerAudio final : public AudioOutput {
public:
    static constexpr int kChannels = 64;

    // `enabled` false (no sound device) plays nothing but keeps the volume. `content` must
    // outlive the output.
    SdlMixerAudio(const ContentLibrary& content, bool enabled);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // Each sound is mixed at this part of its level; the limiter gives back the rest.
    static constexpr float kHeadroom = 0.25f;

    void playOneShot(std::string_view source, std::string_view clip, float volume, float volumeScale,
                     float pan) override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return m_listener; }
    bool silent() const override { return !m_enabled; }

    // Starts the songs whose rendering has finished, if their play is still wanted. Once a frame.
    void poll();

    // Clips synthesized so far.
    std::size_t clipCount() const { return m_chunks.size(); }
    // Songs asked for and still being rendered.
    std::size_t songsRendering() const { return m_songs.size(); }
    // Number of one-shots started, for tests.
    std::size_t played() const { return m_played; }
    // Channels sounding right now.
    int playingChannels() const;

private:
    struct Clip {
        std::vector<std::int16_t> stereo;
        Mix_Chunk* chunk = nullptr;
    };
    struct SongRender {
        std::future<PcmClip> pcm;
        std::optional<float> playVolume; // the last play asked for while it was rendering
    };
    // The clip named `name`, made on first use; null when the content has no such sound, or
    // when it is a song still being rendered.
    Clip* clipFor(std::string_view name, float volume);
    Clip* keep(std::string_view name, const PcmClip& pcm);
    void play(const Clip& clip, float volume, float pan);
    static void limitMix(void* self, unsigned char* stream, int bytes);
    const ContentLibrary& m_content;
    bool m_enabled;
    float m_listener = 1.0f;
    std::map<std::string, std::unique_ptr<Clip>, std::less<>> m_chunks;
    std::map<std::string, SongRender, std::less<>> m_songs;
    std::size_t m_played = 0;
    std::unique_ptr<PeakLimiter> m_limiter; // used on the sound device's thread only
};

} // namespace palisade
