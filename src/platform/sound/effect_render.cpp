/*
 * Turns an effect recipe into one buffer of samples, a slice at a time as a RenderBudget allows.
 * The mix is first grown silent, then the layers are worked through in order, each repetition
 * adding its samples to what is there. Each sample is drawn from a source, filtered and scaled by
 * an envelope. Position, decay and filter state are kept between calls, so a render resumes where
 * the budget ran out.
 */
#include "platform/sound/effect_render.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/sliced_mix.h"

namespace palisade::synth {

namespace {

std::uint32_t mixSeed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 15;
    h *= 0xC2B2AE35u;
    h ^= h >> 13;
    return h;
}

// What one repetition of a layer needs while it runs.
struct LayerVoice {
    explicit LayerVoice(const EffectLayer& layer, std::uint32_t seed)
        : osc(layer.source, layer.duty), noise(seed), lp(Filter::Mode::LowPass), hp(Filter::Mode::HighPass),
          bp(Filter::Mode::BandPass) {
        for (const EffectLayer::Formant& f : layer.formants) {
            formants.emplace_back(Filter::Mode::BandPass);
            formants.back().tune(f.hz, f.q);
        }
    }
    Oscillator osc;
    Noise noise;
    Filter lp, hp, bp;
    std::vector<Filter> formants;
    // holdPhase starts at a full cycle so that the first sample of pitched noise draws a value
    // instead of holding the initial 0.
    double cyclesPerSample = 0.0, popChance = 0.0, holdPhase = 1.0;
    float held = 0.0f, pop = 0.0f;
};

float sourceSample(const EffectLayer& layer, LayerVoice& v) {
    switch (layer.source) {
    case Wave::Noise:
        if (!layer.pitched) return v.noise.next();
        v.holdPhase += v.cyclesPerSample;
        // Sample and hold: at 0.25 cycles a sample, a fresh noise value is drawn every fourth
        // sample and repeated in between. Taking off only the whole cycles keeps the remainder, so
        // the pitch does not drift.
        if (v.holdPhase >= 1.0) {
            v.holdPhase -= std::floor(v.holdPhase);
            v.held = v.noise.next();
        }
        return v.held;
    case Wave::Crackle:
        // Sparse pops of random size and sign, each dying within a millisecond.
        if (v.noise.unit() < v.popChance)
            v.pop = (0.35f + 0.65f * v.noise.unit()) * (v.noise.next() < 0 ? -1.0f : 1.0f);
        else v.pop *= 0.72f;
        return v.pop;
    default: return v.osc.next(v.cyclesPerSample);
    }
}

void steer(const EffectLayer& layer, LayerVoice& v, double fraction, double t, double pitchScale) {
    double hz = layer.pitch.at(fraction) * pitchScale;
    // Depth is in semitones: a depth of 12 swings the pitch between half and double.
    if (layer.vibratoDepth > 0) hz *= std::exp2(layer.vibratoDepth / 12.0 * std::sin(2 * kPi * layer.vibratoRate * t));
    v.cyclesPerSample = hz / kSampleRate;
    if (layer.source == Wave::Crackle) v.popChance = layer.density.at(fraction) / kSampleRate;
    if (layer.lowPassed) v.lp.tune(layer.lowPass.at(fraction), layer.resonance);
    if (layer.highPassed) v.hp.tune(layer.highPass.at(fraction), 0.707);
    if (layer.bandPassed) v.bp.tune(layer.bandPass.at(fraction), layer.bandQ);
}

// The three filters run in series, but the formants run side by side on that result, and their
// weighted sum replaces it.
float shape(const EffectLayer& layer, LayerVoice& v, float x) {
    if (layer.lowPassed) x = v.lp.process(x);
    if (layer.highPassed) x = v.hp.process(x);
    if (layer.bandPassed) x = v.bp.process(x);
    if (v.formants.empty()) return x;
    float voiced = 0.0f;
    for (std::size_t i = 0; i < v.formants.size(); ++i)
        voiced += static_cast<float>(layer.formants[i].gain) * v.formants[i].process(x);
    return voiced;
}

} // namespace

// One repetition of a layer, added into the mix sample by sample.
struct EffectRender::Repetition {
    // Repetitions count from 0, so with repeatGain 0.5 the third plays at 0.25 of the layer's
    // gain. A length of at least one sample keeps the division by n valid, and decayStep brings
    // the level to 1/e after decay seconds.
    Repetition(const EffectLayer& layer, int repetition, std::uint32_t seed)
        : offset(toSamples(layer.start + repetition * layer.interval)),
          n(std::max<std::size_t>(1, toSamples(layer.length))),
          gain(layer.gain * std::pow(layer.repeatGain, repetition)),
          pitchScale(std::pow(layer.repeatPitch, repetition)),
          decayStep(layer.decay > 0 ? std::exp(-1.0 / (layer.decay * kSampleRate)) : 1.0),
          attackN(toSamples(layer.attack)), releaseN(toSamples(layer.release)),
          voice(layer, mixSeed(seed, static_cast<std::uint32_t>(repetition))) {}

    bool run(const EffectLayer& layer, std::vector<float>& mix, RenderBudget& budget) {
        if (mix.size() < offset + n) mix.resize(offset + n, 0.0f);
        const std::size_t end = next + budget.take(n - next);
        double decayLevel = this->decayLevel;
        for (std::size_t i = next; i < end; ++i) {
            // i counts from the repetition's start, so sample 0 tunes everything before its first
            // use, and the retuning points do not depend on where the slices fall.
            if (i % kControlStep == 0)
                steer(layer, voice, static_cast<double>(i) / n, static_cast<double>(i) / kSampleRate, pitchScale);
            const float x = shape(layer, voice, sourceSample(layer, voice));
            double level = gain * decayLevel;
            if (i < attackN) level *= static_cast<double>(i) / attackN;
            // With releaseN 4 the last samples get 4/4, 3/4, 2/4 and 1/4. n - i is at least 1
            // here, so a release of 0 never divides.
            if (n - i <= releaseN) level *= static_cast<double>(n - i) / releaseN;
            mix[offset + i] += static_cast<float>(x * level);
            decayLevel *= decayStep;
        }
        this->decayLevel = decayLevel;
        next = end;
        return next == n;
    }

    std::size_t offset, n;
    double gain, pitchScale, decayStep;
    std::size_t attackN, releaseN;
    LayerVoice voice;
    double decayLevel = 1.0;
    std::size_t next = 0;
};

// Only the address is kept, so the recipe must outlive the render.
EffectRender::EffectRender(const EffectRecipe& recipe) : m_recipe(&recipe) {}
EffectRender::~EffectRender() = default;
EffectRender::EffectRender(EffectRender&&) noexcept = default;
EffectRender& EffectRender::operator=(EffectRender&&) noexcept = default;

bool EffectRender::run(RenderBudget& budget) {
    if (!m_cleared) {
        m_cleared = growSilent(m_mix, toSamples(m_recipe->seconds()), budget);
        if (!m_cleared) return false;
    }
    const std::vector<EffectLayer>& layers = m_recipe->layers();
    while (m_layer < layers.size() && !budget.spent()) {
        const EffectLayer& layer = layers[m_layer];
        if (!m_playing)
            m_playing = std::make_unique<Repetition>(
                layer, m_repetition, mixSeed(m_recipe->seed(), static_cast<std::uint32_t>(m_layer + 1)));
        if (!m_playing->run(layer, m_mix, budget)) break;
        m_playing.reset();
        if (++m_repetition == layer.repeats) {
            m_repetition = 0;
            ++m_layer;
        }
    }
    return done();
}

} // namespace palisade::synth
