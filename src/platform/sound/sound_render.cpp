/*
 * Carries a sound from its recipe to 16-bit samples through a chain of resumable stages sharing
 * one float mix. The source is rendered and its mix taken over, then the echo and the offset
 * filter rewrite it in place, a scan finds its peak, and the last stage scales it into the clip.
 * Each step remembers where it stopped, so a spent budget only pauses the work and the next run
 * picks up at the same sample. The order matters: the peak must be measured after the last change
 * to the mix.
 */
#include "platform/sound/sound_render.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/sound/effect_render.h"
#include "platform/sound/sliced_mix.h"
#include "platform/sound/song_render.h"
#include "platform/sound/sound_recipe.h"

namespace palisade {

namespace {

using synth::RenderBudget;

// Used both to cap the tail and to reserve room in a song's mix, so that the resize in EchoStep
// stays within that room.
constexpr double kLongestEchoTail = 3.0; // seconds

// The entry's echo, a feedback delay whose tail is added to the end of the mix. Only the last
// delay's worth of the dry sound and of the echo is kept, in two rings.
class EchoStep {
public:
    // A placeholder with no rings, to be replaced by a real echo before it is run on any samples.
    EchoStep() = default;
    EchoStep(const synth::Echo& echo, std::vector<float>& mix)
        : m_delay(synth::toSamples(echo.delay)), m_feedback(static_cast<float>(echo.feedback)),
          m_wet(static_cast<float>(echo.wet)), m_dry(m_delay, 0.0f), m_tap(m_delay, 0.0f) {
        // Enough repeats for the echo to fall 40 dB below the dry sound.
        const double repeats = echo.feedback > 0 ? std::ceil(std::log(0.01 / echo.wet) / std::log(echo.feedback)) : 1.0;
        // With delay 0.1, feedback 0.3 and wet 0.3, log(0.01 / 0.3) / log(0.3) is about 2.8, so 3
        // repeats and a tail of 0.3 s, or 13230 samples. A wet level under 0.01 gives a negative
        // count, which the max lifts to one repeat.
        mix.resize(mix.size() + synth::toSamples(std::min(echo.delay * std::max(1.0, repeats), kLongestEchoTail)),
                   0.0f);
    }

    bool run(std::vector<float>& mix, RenderBudget& budget) {
        const std::size_t end = m_next + budget.take(mix.size() - m_next);
        for (std::size_t i = m_next; i < end; ++i) {
            const float dry = mix[i];
            float tap = 0.0f;
            if (i >= m_delay) {
                // The slot still holds the values from one delay ago, since it is overwritten only
                // below. For a lone 1.0 at sample 0 with feedback 0.5, the tap is 1.0 after one
                // delay, 0.5 after two and 0.25 after three.
                tap = m_dry[m_ring] + m_feedback * m_tap[m_ring];
                mix[i] += m_wet * tap;
            }
            // The sample as it was before the echo was added; storing mix[i] here would feed the
            // wet signal back a second time.
            m_dry[m_ring] = dry;
            m_tap[m_ring] = tap;
            if (++m_ring == m_delay) m_ring = 0;
        }
        m_next = end;
        return m_next == mix.size();
    }

private:
    // Must stay declared before the rings, whose sizes are initialised from it.
    std::size_t m_delay = 1;
    float m_feedback = 0.0f, m_wet = 0.0f;
    std::vector<float> m_dry, m_tap; // the last delay's worth, at m_ring the sample a delay ago
    std::size_t m_ring = 0, m_next = 0;
};

// Takes out any steady offset a falling thump leaves, which would only waste headroom: a
// high-pass at 20 Hz, below anything meant to be heard.
class DcStep {
public:
    bool run(std::vector<float>& mix, RenderBudget& budget) {
        // About 0.99715, so a steady input of 1.0 comes out as 1.0, 0.99715, 0.9943 and so on,
        // fading with a time constant of some 350 samples (8 ms).
        constexpr double kPole = 1.0 - 2 * synth::kPi * 20.0 / synth::kSampleRate;
        const std::size_t end = m_next + budget.take(mix.size() - m_next);
        double lastIn = m_lastIn, lastOut = m_lastOut;
        for (std::size_t i = m_next; i < end; ++i) {
            float& x = mix[i];
            lastOut = x - lastIn + kPole * lastOut;
            lastIn = x;
            x = static_cast<float>(lastOut);
        }
        m_lastIn = lastIn;
        m_lastOut = lastOut;
        m_next = end;
        return m_next == mix.size();
    }

private:
    double m_lastIn = 0.0, m_lastOut = 0.0;
    std::size_t m_next = 0;
};

} // namespace

struct SoundRender::State {
    enum class Stage { Source, Echo, Dc, Peak, Convert, Done };

    // A recipe holds exactly one of the two, so when there is no song the effect pointer is not
    // null.
    explicit State(const SoundRecipe& r) : recipe(r) {
        if (r.song()) song.emplace(*r.song(), r.echo() ? kLongestEchoTail : 0.0);
        else effect.emplace(*r.effect());
    }

    bool run(RenderBudget& budget);
    bool convert(RenderBudget& budget);

    // Read again when the source is done, to find the echo, so the recipe must not be moved from
    // or destroyed while the render runs.
    const SoundRecipe& recipe;
    Stage stage = Stage::Source;
    std::optional<synth::EffectRender> effect;
    std::optional<synth::SongRender> song;
    std::vector<float> mix;
    EchoStep echo;
    DcStep dc;
    synth::PeakScan peak;
    double scale = 0.0;
    PcmClip clip;
};

// The stages are plain ifs rather than a switch so that one call can fall through several of them
// while the budget lasts. Once Done, further calls return true and do nothing.
bool SoundRender::State::run(RenderBudget& budget) {
    if (stage == Stage::Source) {
        if (!(song ? song->run(budget) : effect->run(budget))) return false;
        mix = song ? song->takeMix() : effect->takeMix();
        song.reset();
        effect.reset();
        stage = Stage::Echo;
        const synth::Echo* wanted = recipe.echo();
        // A wet level of zero would only append silence, so the echo is skipped.
        if (wanted && wanted->wet > 0.0) echo = EchoStep(*wanted, mix);
        else stage = Stage::Dc;
    }
    if (stage == Stage::Echo) {
        if (!echo.run(mix, budget)) return false;
        echo = EchoStep();
        stage = Stage::Dc;
    }
    if (stage == Stage::Dc) {
        if (!dc.run(mix, budget)) return false;
        stage = Stage::Peak;
    }
    if (stage == Stage::Peak) {
        if (!peak.run(mix, budget)) return false;
        // A peak of 0.5 gives a scale of about 58407, which puts the loudest sample at 29204 of
        // 32767. A silent mix gets 0 instead of a division by zero.
        scale = peak.peak() > 0 ? 0.891250938 * 32767.0 / peak.peak() : 0.0; // -1 dBFS
        clip.sampleRate = synth::kSampleRate;
        clip.channels = 1;
        clip.samples.reserve(mix.size());
        stage = Stage::Convert;
    }
    if (stage == Stage::Convert) {
        if (!convert(budget)) return false;
        mix = {};
        stage = Stage::Done;
    }
    return true;
}

bool SoundRender::State::convert(RenderBudget& budget) {
    // The clip's own length is the progress marker, so nothing else may add samples to it.
    const std::size_t from = clip.samples.size(), end = from + budget.take(mix.size() - from);
    for (std::size_t i = from; i < end; ++i) {
        const double v = std::clamp(mix[i] * scale, -32767.0, 32767.0);
        // Rounds halves away from zero, the same for both signs: 2.5 becomes 3 and -2.5 becomes
        // -3.
        clip.samples.push_back(
            static_cast<std::int16_t>(v < 0 ? -static_cast<int>(0.5 - v) : static_cast<int>(v + 0.5)));
    }
    return clip.samples.size() == mix.size();
}

SoundRender::SoundRender(const SoundRecipe& recipe) : m_state(std::make_unique<State>(recipe)) {}
SoundRender::~SoundRender() = default;
SoundRender::SoundRender(SoundRender&&) noexcept = default;
SoundRender& SoundRender::operator=(SoundRender&&) noexcept = default;

bool SoundRender::run(RenderBudget& budget) { return m_state->run(budget); }
const PcmClip& SoundRender::clip() const { return m_state->clip; }
PcmClip SoundRender::takeClip() { return std::move(m_state->clip); }

} // namespace palisade
