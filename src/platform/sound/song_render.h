#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sound/music_synth.h"
#include "platform/sound/render_budget.h"

namespace palisade::synth {

// A song's mix made a slice at a time, in the order a render in one go takes: each melody
// voice note by note (a distinct note made once, then added at every place it is played), then
// each drum voice (its sound made once, then struck at every stroke). The samples are the same
// however the work is sliced. The score must outlive the render.
class SongRender {
public:
    // `roomAfter` seconds more are kept free at the end of the mix (for an echo's tail), so that
    // growing it later does not move the megabytes already made.
    explicit SongRender(const SongScore& score, double roomAfter = 0.0);
    ~SongRender();
    SongRender(SongRender&&) noexcept;
    SongRender& operator=(SongRender&&) noexcept;

    // Works on until the budget is spent or the mix is complete; true once it is.
    bool run(RenderBudget& budget);
    // The unnormalised mix, once done; the render is left empty.
    std::vector<float> takeMix();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace palisade::synth
