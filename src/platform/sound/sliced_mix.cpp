/*
 * Each operation takes a sample count from the budget, does that much and keeps its place, in the
 * mix's size or in m_done, for the next call.
 */
#include "platform/sound/sliced_mix.h"

#include <algorithm>
#include <cmath>

namespace palisade::synth {

bool growSilent(std::vector<float>& mix, std::size_t size, RenderBudget& budget) {
    if (mix.size() < size) mix.resize(mix.size() + budget.take(size - mix.size()), 0.0f);
    return mix.size() >= size;
}

bool MixIn::run(std::vector<float>& mix, RenderBudget& budget) {
    const std::vector<float>& source = *m_source;
    // Lengthens the mix when the sound runs past its end; out is taken only afterwards, since a
    // resize can move the samples.
    if (mix.size() < m_at + source.size()) mix.resize(m_at + source.size(), 0.0f);
    const std::size_t end = m_done + budget.take(source.size() - m_done);
    float* out = mix.data() + m_at;
    for (std::size_t i = m_done; i < end; ++i) out[i] += source[i] * m_gain;
    m_done = end;
    return m_done == source.size();
}

bool PeakScan::run(const std::vector<float>& mix, RenderBudget& budget) {
    const std::size_t end = m_done + budget.take(mix.size() - m_done);
    float peak = m_peak;
    // Absolute values are compared, so -0.8 outweighs 0.5.
    for (std::size_t i = m_done; i < end; ++i) peak = std::max(peak, std::fabs(mix[i]));
    m_peak = peak;
    m_done = end;
    return m_done == mix.size();
}

} // namespace palisade::synth
