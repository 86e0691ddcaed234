#pragma once

#include <memory>

#include "platform/sound/pcm_clip.h"
#include "platform/sound/render_budget.h"

namespace palisade {

class SoundRecipe;

// A recipe's clip made a slice at a time, for a song that takes far longer to make than a
// frame lasts: the effect's or song's mix, its echo, the steady offset taken out, then the
// scaling to 16 bits. The samples are the ones SoundRecipe::render gives, however the work is
// sliced. The recipe must outlive the render; dropping a render part-way is safe at any point.
class SoundRender {
public:
    explicit SoundRender(const SoundRecipe& recipe);
    ~SoundRender();
    SoundRender(SoundRender&&) noexcept;
    SoundRender& operator=(SoundRender&&) noexcept;

    // Works on until the budget is spent or the clip is complete; true once it is.
    bool run(synth::RenderBudget& budget);
    // The finished clip, once done.
    const PcmClip& clip() const;
    // The finished clip, once done; the render is left empty.
    PcmClip takeClip();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace palisade
