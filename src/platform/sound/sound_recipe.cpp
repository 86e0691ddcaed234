/*
 * Turns one JSON entry into checked parameters and hands them to the renderer. The constructor
 * picks the effect or song reader by kind, then reads the echo, which either may carry. The
 * accessors lend pointers into the stored result, and render drives a SoundRender over them. Bad
 * settings throw during construction, before there is a recipe to use.
 */
#include "platform/sound/sound_recipe.h"

#include <optional>

#include "platform/objects/field_codec.h"
#include "platform/sound/music_synth.h"
#include "platform/sound/sound_render.h"
#include "platform/sound/sound_synth.h"

namespace palisade {

struct SoundRecipe::Parts {
    std::optional<synth::EffectRecipe> effect;
    std::optional<synth::SongScore> song;
    bool echoed = false;
    synth::Echo echo;
};

SoundRecipe::SoundRecipe(const nlohmann::json& params, const std::string& file, const std::string& pointer)
    : m_parts(std::make_unique<Parts>()) {
    const synth::Settings entry(params, file, pointer, "a sound recipe");
    const std::string kind = entry.text("kind");
    if (kind == "effect") {
        // EffectRecipe reads only layers and seed, so the entry's full set of keys is checked
        // here.
        entry.allowOnly({"kind", "layers", "seed", "echo"});
        m_parts->effect.emplace(entry);
    } else if (kind == "song") {
        m_parts->song.emplace(entry);
    } else {
        entry.fail("kind", "expected one of effect, song, found " + describeJson(entry.json().at("kind")));
    }
    m_parts->echoed = synth::readEcho(entry, m_parts->echo);
}

// Defaulted here, where Parts is complete, because unique_ptr needs the full type to delete it.
SoundRecipe::~SoundRecipe() = default;
SoundRecipe::SoundRecipe(SoundRecipe&&) noexcept = default;
SoundRecipe& SoundRecipe::operator=(SoundRecipe&&) noexcept = default;

bool SoundRecipe::isSong() const { return m_parts->song.has_value(); }

PcmClip SoundRecipe::render() const {
    SoundRender render(*this);
    synth::RenderBudget budget = synth::RenderBudget::unlimited();
    // The result is not looked at, so this relies on the unlimited budget carrying every stage
    // through in one call.
    render.run(budget);
    return render.takeClip();
}

const synth::EffectRecipe* SoundRecipe::effect() const { return m_parts->effect ? &*m_parts->effect : nullptr; }
const synth::SongScore* SoundRecipe::song() const { return m_parts->song ? &*m_parts->song : nullptr; }
const synth::Echo* SoundRecipe::echo() const { return m_parts->echoed ? &m_parts->echo : nullptr; }

PcmClip synthesizeSound(const nlohmann::json& params, const std::string& file, const std::string& pointer) {
    return SoundRecipe(params, file, pointer).render();
}

} // namespace palisade
