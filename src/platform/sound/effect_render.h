#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sound/render_budget.h"
#include "platform/sound/sound_synth.h"

namespace palisade::synth {

// An effect's mix made a slice at a time: layer after layer, each repetition of a layer sample
// by sample, in the order a render in one go takes, so that the samples are the same however
// the work is sliced. The recipe must outlive the render.
class EffectRender {
public:
    explicit EffectRender(const EffectRecipe& recipe);
    ~EffectRender();
    EffectRender(EffectRender&&) noexcept;
    EffectRender& operator=(EffectRender&&) noexcept;

    // Works on until the budget is spent or the mix is complete; true once it is.
    bool run(RenderBudget& budget);
    bool done() const { return m_layer == m_recipe->layers().size(); }
    // The unnormalised mix, once done; the render is left empty.
    std::vector<float> takeMix() { return std::move(m_mix); }

private:
    struct Repetition;

    const EffectRecipe* m_recipe;
    std::vector<float> m_mix;
    bool m_cleared = false;
    std::size_t m_layer = 0;
    int m_repetition = 0;
    std::unique_ptr<Repetition> m_playing; // the repetition under way, null between them
};

} // namespace palisade::synth
