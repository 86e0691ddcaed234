#include "platform/backends/sdl/sdl_mixer_audio.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/content/content_library.h"
#include "platform/sound/sound_recipe.h"

namespace palisade {

SdlMixerAudio::SdlMixerAudio(const ContentLibrary& content, bool enabled) : m_content(content), m_enabled(enabled) {
    if (m_enabled) Mix_AllocateChannels(kChannelsPerSource * kMaxSources);
}

SdlMixerAudio::Clip* SdlMixerAudio::clipFor(std::string_view name) {
    auto it = m_chunks.find(name);
    if (it != m_chunks.end()) return it->second.get();
    const SoundRecipe* recipe = m_content.soundRecipe(name);
    if (!recipe) return nullptr;
    const PcmClip pcm = recipe->render();
    auto clip = std::make_unique<Clip>();
    // The device is opened in stereo at 44.1 kHz; clips are made mono at that rate.
    clip->stereo.reserve(pcm.samples.size() * 2);
    for (std::int16_t s : pcm.samples) {
        clip->stereo.push_back(s);
        if (pcm.channels == 1) clip->stereo.push_back(s);
    }
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->stereo.data()),
                                    static_cast<Uint32>(clip->stereo.size() * sizeof(std::int16_t)));
    return m_chunks.emplace(std::string(name), std::move(clip)).first->second.get();
}

SdlMixerAudio::~SdlMixerAudio() {
    if (m_enabled) Mix_HaltChannel(-1);
    for (auto& [name, clip] : m_chunks)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
}

int SdlMixerAudio::groupOf(std::string_view source) {
    auto it = m_groups.find(source);
    if (it != m_groups.end()) return it->second;
    // Sources beyond the channel budget share the last group rather than going silent.
    int group = std::min(static_cast<int>(m_groups.size()), kMaxSources - 1);
    if (static_cast<int>(m_groups.size()) < kMaxSources)
        Mix_GroupChannels(group * kChannelsPerSource, group * kChannelsPerSource + kChannelsPerSource - 1, group);
    m_groups.emplace(std::string(source), group);
    return group;
}

void SdlMixerAudio::playOneShot(std::string_view source, std::string_view clip, float volume, float) {
    if (!m_enabled) return;
    const Clip* made = clipFor(clip);
    if (!made || !made->chunk) return;
    const int group = groupOf(source);
    int channel = Mix_GroupAvailable(group);
    if (channel < 0) {
        channel = Mix_GroupOldest(group);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, made->chunk, 0) >= 0) ++m_played;
}

void SdlMixerAudio::setListenerVolume(float volume) {
    m_listener = std::clamp(volume, 0.0f, 1.0f);
    if (m_enabled) Mix_MasterVolume(static_cast<int>(m_listener * MIX_MAX_VOLUME));
}

int SdlMixerAudio::playingChannels() const { return m_enabled ? Mix_Playing(-1) : 0; }

} // namespace palisade
