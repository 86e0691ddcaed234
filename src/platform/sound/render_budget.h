#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

namespace palisade::synth {

// How much a render that works in slices may do before it hands back: a count of samples of
// work, where one sample of work is one pass of one sample loop (making a sample of a note,
// adding one into the mix, filtering one). A slice that runs out stops where it stands and the
// next one carries on from there, so a render's samples never depend on how it was sliced.
class RenderBudget {
public:
    explicit RenderBudget(std::size_t samples) : m_left(samples) {}
    // Enough for any render in one go.
    static RenderBudget unlimited() { return RenderBudget(std::numeric_limits<std::size_t>::max()); }

    // Grants up to `wanted` samples of work out of what is left.
    std::size_t take(std::size_t wanted) {
        const std::size_t granted = std::min(wanted, m_left);
        m_left -= granted;
        return granted;
    }
    bool spent() const { return m_left == 0; }

private:
    std::size_t m_left;
};

} // namespace palisade::synth
