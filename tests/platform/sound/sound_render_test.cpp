#include "platform/sound/sound_render.h"

#include "platform/content/json_file.h"
#include "platform/sound/sound_recipe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace palisade {
namespace {

// Short, but with every part a render carries between slices: two melody voices whose notes
// repeat (each distinct one is made once) and whose oscillators, vibrato, breath, filter and
// decay run through long notes; a low note whose release rings past the end; a drum voice with
// a roll; and an echo with its tail.
const char* const kBusySong = R"({"kind": "song", "tempo": 240, "seed": 9,
    "voices": {
        "fife": {"type": "melody", "tone": [{"wave": "square", "duty": 0.3}, {"wave": "triangle", "octave": 1, "gain": 0.4}],
                 "vibrato": {"rate": 6, "depth": 0.3, "delay": 0.05}, "breath": 0.05, "chiff": 0.5,
                 "lowpass": 3000, "decay": 0.8, "accent": 0.2},
        "bass": {"type": "melody", "tone": [{"wave": "sine"}], "octave": -1, "release": 0.5, "articulation": 1},
        "snare": {"type": "drum", "gain": 0.6,
                  "sound": {"layers": [{"source": "noise", "length": 0.12, "bandpass": [3000, 1500], "decay": 0.05},
                                       {"source": "sine", "pitch": [220, 140], "length": 0.08, "repeat": {"count": 2, "interval": 0.03}}]},
                  "hits": {"s": {}, "r": {"gain": 0.8, "strokes": 3}}}},
    "sections": {"A": [{"fife": "D5:8 D5:8 F#5:4 D5:8 D5:8 A5:4", "bass": "D3:2 A2:2", "snare": "s.r.s.rr"},
                       {"fife": "A5:2. D5:4", "bass": "D3:1", "snare": "r..s"}]},
    "form": ["A", "A"],
    "echo": {"delay": 0.07, "feedback": 0.4, "mix": 0.3}})";

// Makes the clip in slices of `slice` samples of work; `slices` is how many it took.
PcmClip renderSliced(const SoundRecipe& recipe, std::size_t slice, std::size_t& slices) {
    SoundRender render(recipe);
    slices = 0;
    for (bool done = false; !done; ++slices) {
        synth::RenderBudget budget(slice);
        done = render.run(budget);
    }
    return render.takeClip();
}

SoundRecipe catalogueSound(const std::string& file, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(PALISADE_TEST_CONTENT_DIR) / "sounds" / file;
    const nlohmann::json doc = readJsonFile(path, "content/sounds/" + file);
    return SoundRecipe(doc.at(name), "content/sounds/" + file, "/" + name);
}

// However a render is sliced, down to one sample of work at a time and in slices that do not
// divide any of its parts, it gives the samples of a render in one go.
TEST(SoundRender, ASlicedRenderGivesTheSamplesOfAWholeOne) {
    struct Case {
        std::string name;
        SoundRecipe recipe;
        std::vector<std::size_t> slices;
    };
    Case cases[] = {
        {"a busy little song", SoundRecipe(nlohmann::json::parse(kBusySong), "f", "/busy"), {1, 7, 4099}},
        {"the title's march", catalogueSound("music.json", "march_parade"), {997, 65536}},
        {"an explosion", catalogueSound("effects.json", "barricade_explosion"), {1, 333}},
    };
    for (const Case& c : cases) {
        const PcmClip whole = c.recipe.render();
        ASSERT_GT(whole.samples.size(), 44100u) << c.name;
        for (std::size_t slice : c.slices) {
            std::size_t slices = 0;
            const PcmClip sliced = renderSliced(c.recipe, slice, slices);
            EXPECT_GT(slices, whole.samples.size() / slice) << c.name << " in slices of " << slice;
            EXPECT_EQ(sliced.sampleRate, whole.sampleRate);
            EXPECT_EQ(sliced.channels, whole.channels);
            EXPECT_TRUE(sliced.samples == whole.samples) << c.name << " in slices of " << slice << " differs";
        }
    }
}

} // namespace
} // namespace palisade
