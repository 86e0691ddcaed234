#pragma once

#include <cstddef>
#include <vector>

#include "platform/sound/render_budget.h"

namespace palisade::synth {

// Grows `mix` with silence up to `size` samples, as much as the budget allows; true once it
// holds that many. A song's mix is megabytes, more than one slice should clear.
bool growSilent(std::vector<float>& mix, std::size_t size, RenderBudget& budget);

// Adds a sound, scaled by `gain`, into a mix from sample `at` on, a slice at a time: the same
// sums in the same order however the work is sliced. The source must stay in place until the mix-in is done.
class MixIn {
public:
    MixIn(const std::vector<float>& source, std::size_t at, float gain) : m_source(&source), m_at(at), m_gain(gain) {}

    // True once every sample of the source is in.
    bool run(std::vector<float>& mix, RenderBudget& budget);

private:
    const std::vector<float>* m_source;
    std::size_t m_at;
    float m_gain;
    std::size_t m_done = 0;
};

// The loudest sample of a mix, found a slice at a time.
class PeakScan {
public:
    // True once the whole of `mix` has been looked at; `mix` must not change meanwhile.
    bool run(const std::vector<float>& mix, RenderBudget& budget);
    float peak() const { return m_peak; }

private:
    std::size_t m_done = 0;
    float m_peak = 0.0f;
};

} // namespace palisade::synth
