#include "platform/backends/sdl/sdl_mixer_audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/content/content_library.h"
#include "platform/sound/sound_recipe.h"

namespace palisade {

namespace {

// Work between two looks at the clock: well under the poll's millisecond.
constexpr std::size_t kSamplesPerSlice = 4096;

// The device is opened in stereo at 44.1 kHz; clips are made mono at that rate. True once all
// of `pcm` is in `stereo`.
bool spread(const PcmClip& pcm, std::vector<std::int16_t>& stereo, synth::RenderBudget& budget) {
    const std::size_t per = pcm.channels == 1 ? 2 : 1;
    if (stereo.empty()) stereo.reserve(pcm.samples.size() * per);
    const std::size_t from = stereo.size() / per, end = from + budget.take(pcm.samples.size() - from);
    for (std::size_t i = from; i < end; ++i) {
        stereo.push_back(pcm.samples[i]);
        if (per == 2) stereo.push_back(pcm.samples[i]);
    }
    return end == pcm.samples.size();
}

std::vector<std::int16_t> spread(const PcmClip& pcm) {
    std::vector<std::int16_t> stereo;
    synth::RenderBudget budget = synth::RenderBudget::unlimited();
    spread(pcm, stereo, budget);
    return stereo;
}

} // namespace

SdlMixerAudio::SdlMixerAudio(const ContentLibrary& content, bool enabled) : m_content(content), m_enabled(enabled) {
    if (!m_enabled) return;
    Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter reads the device's own format; any other leaves the mix as the mixer makes it.
    if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_S16SYS && channels == 2) {
        PeakLimiter::Def def;
        def.makeup = 1.0f / kHeadroom;
        def.sampleRate = rate;
        m_limiter = std::make_unique<PeakLimiter>(def);
        Mix_SetPostMix(&SdlMixerAudio::limitMix, this);
    }
}

void SdlMixerAudio::limitMix(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    audio->m_limiter->process(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 4);
}

SdlMixerAudio::Clip* SdlMixerAudio::clipFor(std::string_view name, std::uint64_t source, float volume) {
    auto it = m_chunks.find(name);
    if (it != m_chunks.end()) return it->second.get();
    const SoundRecipe* recipe = m_content.soundRecipe(name);
    if (!recipe) return nullptr;
    if (!recipe->isSong()) return keep(name, spread(recipe->render()));
    // The recipe lives in the content, which outlives this output and is never changed. A song
    // asked for again while it is being made is made once, and plays on the source and at the
    // volume asked last.
    auto song = m_songs.find(name);
    if (song == m_songs.end())
        song = m_songs.emplace(std::string(name), PendingSong{SoundRender(*recipe), {}, volume, source, true}).first;
    song->second.playVolume = volume;
    song->second.source = source;
    song->second.wanted = true;
    return nullptr;
}

SdlMixerAudio::Clip* SdlMixerAudio::keep(std::string_view name, std::vector<std::int16_t> stereo) {
    auto clip = std::make_unique<Clip>();
    clip->stereo = std::move(stereo);
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->stereo.data()),
                                    static_cast<Uint32>(clip->stereo.size() * sizeof(std::int16_t)));
    return m_chunks.emplace(std::string(name), std::move(clip)).first->second.get();
}

bool SdlMixerAudio::advance(PendingSong& song, std::chrono::steady_clock::time_point until) {
    for (;;) {
        synth::RenderBudget budget(kSamplesPerSlice);
        // The clip is spread over both speakers a slice at a time too: it is megabytes.
        if (song.render.run(budget) && spread(song.render.clip(), song.stereo, budget)) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}

void SdlMixerAudio::poll() {
    const auto until = std::chrono::steady_clock::now() + kRenderTimePerPoll;
    // A song nobody waits for any more is only worth the time left over: it is kept in case its
    // scene comes back, and must not hold up the song of the scene that is showing.
    if (pollSongs(true, until)) pollSongs(false, until);
}

bool SdlMixerAudio::pollSongs(bool wanted, std::chrono::steady_clock::time_point until) {
    for (auto it = m_songs.begin(); it != m_songs.end();) {
        if (it->second.wanted != wanted) {
            ++it;
            continue;
        }
        if (!advance(it->second, until)) return false;
        const float volume = it->second.playVolume;
        const std::uint64_t source = it->second.source;
        const Clip* clip = keep(it->first, std::move(it->second.stereo));
        it = m_songs.erase(it);
        if (clip->chunk && wanted) play(*clip, source, volume, 0.0f);
    }
    return true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (m_enabled) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
    }
    for (auto& [name, clip] : m_chunks)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
}

void SdlMixerAudio::playOneShot(SoundSource source, std::string_view clip, float volume, float, float pan) {
    if (!m_enabled) return;
    const Clip* made = clipFor(clip, source.id, volume);
    if (made && made->chunk) play(*made, source.id, volume, pan);
}

void SdlMixerAudio::stopSource(std::uint64_t source) {
    if (!m_enabled) return;
    for (int channel = 0; channel < kChannels; ++channel)
        if (m_channelSource[channel] == source) {
            Mix_HaltChannel(channel);
            m_channelSource[channel] = 0;
        }
    for (auto& [name, song] : m_songs)
        if (song.source == source) song.wanted = false;
}

void SdlMixerAudio::play(const Clip& clip, std::uint64_t source, float volume, float pan) {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // A full pool: the sound that has played longest is the one least missed.
        channel = Mix_GroupOldest(-1);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    if (channel < 0 || channel >= kChannels) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The near speaker keeps the sound's level, the far one loses the pan's share of it; both
    // within the headroom. Without the limiter there is nothing to give the headroom back.
    const float p = std::clamp(pan, -1.0f, 1.0f), room = m_limiter ? kHeadroom : 1.0f;
    const auto level = [room](float share) { return static_cast<Uint8>(std::lround(255.0f * room * share)); };
    Mix_SetPanning(channel, level(p > 0.0f ? 1.0f - p : 1.0f), level(p < 0.0f ? 1.0f + p : 1.0f));
    if (Mix_PlayChannel(channel, clip.chunk, 0) >= 0) {
        m_channelSource[channel] = source;
        ++m_played;
    }
}

void SdlMixerAudio::setListenerVolume(float volume) {
    m_listener = std::clamp(volume, 0.0f, 1.0f);
    if (m_enabled) Mix_MasterVolume(static_cast<int>(m_listener * MIX_MAX_VOLUME));
}

int SdlMixerAudio::playingChannels() const { return m_enabled ? Mix_Playing(-1) : 0; }

} // namespace palisade
