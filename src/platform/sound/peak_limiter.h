#pragma once

#include <cstddef>
#include <cstdint>

namespace palisade {

// The last stage of the mix. The sounds are mixed with headroom (each at a fraction of its
// level, so that a crowd of them does not overflow the sum); the limiter brings the mix back
// up by the same factor and, wherever that would pass the ceiling, turns the gain down at once
// and lets it recover slowly, so that no sample ever reaches full scale.
class PeakLimiter {
public:
    struct Def {
        float makeup = 4.0f; // the headroom the sounds were mixed with, given back
        float ceiling = 0.89f; // of full scale: about -1 dB
        float releaseSeconds = 0.15f; // how long a turned-down gain takes to come most of the way back
        int sampleRate = 44100;
    };
    explicit PeakLimiter(const Def& def);

    // Limits interleaved 16-bit stereo in place.
    void process(std::int16_t* samples, std::size_t frames);
    float gain() const { return m_gain; }

private:
    float m_makeup;
    float m_ceiling;
    float m_recovery; // the part of the way back to full gain made in one frame
    float m_gain = 1.0f;
};

} // namespace palisade
