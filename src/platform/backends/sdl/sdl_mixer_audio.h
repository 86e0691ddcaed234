#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/audio_output.h"
#include "platform/sound/pcm_clip.h"
#include "platform/sound/peak_limiter.h"
#include "platform/sound/sound_render.h"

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
// A song takes far longer to synthesize than a frame lasts, so it is made a slice at a time,
// a little in each poll, and starts once it is complete: the title never waits for its music,
// and no frame waits for more than a slice of it. Where there are threads this costs the song
// a fraction of a second more than a worker thread would, and keeps one way of making it.
// A source that stops halts the channels it plays on; a song being made for it is not started
// when complete, only kept for the next play, and is made only in time no wanted song needs.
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

    void playOneShot(SoundSource source, std::string_view clip, float volume, float volumeScale, float pan) override;
    void stopSource(std::uint64_t source) override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return m_listener; }
    bool silent() const override { return !m_enabled; }

    // At most this long of each poll goes to making songs.
    static constexpr std::chrono::microseconds kRenderTimePerPoll{1000};

    // Carries on making the songs asked for, for up to kRenderTimePerPoll, and starts each one
    // that is complete. Once a frame.
    void poll();

    // Clips synthesized so far.
    std::size_t clipCount() const { return m_chunks.size(); }
    // Songs asked for and still being rendered, those no source waits for any more included.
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
    struct PendingSong {
        SoundRender render;
        std::vector<std::int16_t> stereo; // the finished clip, spread over both speakers
        float playVolume = 1.0f; // the last play asked for while it was being made
        std::uint64_t source = 0; // the source that asked last
        bool wanted = true; // false once that source stopped: the song is kept, not started
    };
    // The clip named `name`, made on first use; null when the content has no such sound, or
    // when it is a song still being rendered (it starts on `source` once complete).
    Clip* clipFor(std::string_view name, std::uint64_t source, float volume);
    Clip* keep(std::string_view name, std::vector<std::int16_t> stereo);
    // Makes more of `song` until it is complete (true) or `until` has passed.
    static bool advance(PendingSong& song, std::chrono::steady_clock::time_point until);
    // Makes more of the songs that `wanted` says, in name order; false once `until` has passed.
    bool pollSongs(bool wanted, std::chrono::steady_clock::time_point until);
    void play(const Clip& clip, std::uint64_t source, float volume, float pan);
    static void limitMix(void* self, unsigned char* stream, int bytes);
    const ContentLibrary& m_content;
    bool m_enabled;
    float m_listener = 1.0f;
    std::map<std::string, std::unique_ptr<Clip>, std::less<>> m_chunks;
    std::map<std::string, PendingSong, std::less<>> m_songs;
    std::size_t m_played = 0;
    std::uint64_t m_channelSource[kChannels] = {}; // the source of each channel's latest sound
    std::unique_ptr<PeakLimiter> m_limiter; // used on the sound device's thread only
};

} // namespace palisade
