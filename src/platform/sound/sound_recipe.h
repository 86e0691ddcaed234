#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/sound/pcm_clip.h"

namespace palisade {

namespace synth {
class EffectRecipe;
class SongScore;
struct Echo;
} // namespace synth

// One catalogue entry (the value under its name in content/sounds/*.json), an effect or a
// song, read and checked in full without rendering a sample. Checking is cheap, so every run
// checks every sound at start-up; rendering waits until a clip is first wanted.
class SoundRecipe {
public:
    // Dispatches on the entry's "kind". Throws ContentError naming `file` and the JSON pointer
    // (under `pointer`) of any bad setting.
    SoundRecipe(const nlohmann::json& params, const std::string& file, const std::string& pointer);
    ~SoundRecipe();
    SoundRecipe(SoundRecipe&&) noexcept;
    SoundRecipe& operator=(SoundRecipe&&) noexcept;

    bool isSong() const;
    // The clip, normalised, in one go (SoundRender makes it in slices); the same recipe always
    // gives the same samples.
    PcmClip render() const;

    // What the entry holds: an effect or a song (the other is null), and its echo if it has one.
    const synth::EffectRecipe* effect() const;
    const synth::SongScore* song() const;
    const synth::Echo* echo() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Reads and renders one catalogue entry in one go.
PcmClip synthesizeSound(const nlohmann::json& params, const std::string& file, const std::string& pointer);

} // namespace palisade
