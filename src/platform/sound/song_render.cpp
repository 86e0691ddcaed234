/*
 * Renders a score into one mix in slices, each call going on where the budget last ran out.
 * State::run fills the mix with silence, adds the melody voices, then takes the drum voices one by
 * one: each drum sound is rendered, scaled to a peak of 1 and struck. Notes and drum sounds are
 * made in buffers of their own and added through the one MixIn that both halves share. What must
 * survive between slices lives in State and NoteRender.
 */
#include "platform/sound/song_render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "platform/sound/effect_render.h"
#include "platform/sound/sliced_mix.h"
#include "platform/sound/song_parts.h"

namespace palisade::synth {

namespace {

constexpr double kVibratoFadeIn = 0.15; // seconds for the vibrato to reach full depth
constexpr double kChiffSeconds = 0.025; // the puff of air that starts a blown note
constexpr double kLongestRelease = 2.0; // a voice's release, at most, rings past the song's end

// One note of a melody voice, made sample by sample.
class NoteRender {
public:
    NoteRender(const MelodyVoice& v, const Note& note, std::uint32_t seed)
        : m_voice(&v), m_noise(seed), m_chiffStep(std::exp(-1.0 / (kChiffSeconds * kSampleRate))), m_chiff(v.chiff) {
        // Articulation shortens the note, but not below 0.03 s, or below its full length if that
        // is less: at 0.5, a note of 0.04 s sounds for 0.03 s and one of 0.02 s for all of it.
        const double sounding = std::max(note.length * v.articulation, std::min(note.length, 0.03));
        m_onN = std::max<std::size_t>(1, toSamples(sounding));
        m_releaseN = toSamples(v.release);
        m_attackN = toSamples(v.attack);
        m_out.resize(m_onN + m_releaseN, 0.0f);
        m_hz = 440.0 * std::exp2((note.midi - 69) / 12.0);
        for (const ToneWave& t : v.tone) m_oscillators.emplace_back(t.wave, t.duty);
        // The share of the way to its input that the low-pass moves per sample; at 1 it follows
        // exactly, which is no filtering.
        m_smoothing = v.lowpass > 0 ? 1.0 - std::exp(-2 * kPi * v.lowpass / kSampleRate) : 1.0;
        m_decayStep = v.decay > 0 ? std::exp(-1.0 / (v.decay * kSampleRate)) : 1.0;
        m_gain = v.gain * (note.onBeat ? 1.0 + v.accent : 1.0);
    }

    // True once every sample of the note is made.
    bool run(RenderBudget& budget);
    std::vector<float> take() { return std::move(m_out); }

private:
    const MelodyVoice* m_voice;
    Noise m_noise;
    std::vector<Oscillator> m_oscillators;
    std::vector<float> m_out;
    std::size_t m_onN = 0, m_releaseN = 0, m_attackN = 0;
    double m_hz = 0.0, m_smoothing = 1.0, m_decayStep = 1.0, m_chiffStep, m_gain = 1.0;
    // What carries from one sample to the next.
    double m_level = 1.0, m_chiff, m_smoothed = 0.0, m_cycles = 0.0;
    std::size_t m_next = 0;
};

// Works on local copies of the carried values and stores them back at the end. The index i counts
// from the start of the note, not of the slice, so pitch updates and envelope fall on the same
// samples for any slicing.
bool NoteRender::run(RenderBudget& budget) {
    const MelodyVoice& v = *m_voice;
    const std::size_t end = m_next + budget.take(m_out.size() - m_next);
    double level = m_level, chiff = m_chiff, smoothed = m_smoothed, cycles = m_cycles;
    for (std::size_t i = m_next; i < end; ++i) {
        if (i % kControlStep == 0) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Depth, in semitones, grows only after the delay: with a delay of 0.1 s, t = 0.175
            // gives half of it.
            const double depth = v.vibratoDepth * std::clamp((t - v.vibratoDelay) / kVibratoFadeIn, 0.0, 1.0);
            cycles = m_hz * (depth > 0 ? std::exp2(depth / 12.0 * std::sin(2 * kPi * v.vibratoRate * t)) : 1.0) /
                     kSampleRate;
        }
        double x = 0.0;
        for (std::size_t k = 0; k < m_oscillators.size(); ++k)
            x += v.tone[k].gain * m_oscillators[k].next(cycles * v.tone[k].octaveFactor);
        if (v.breath > 0 || chiff > 1e-4) x += m_noise.next() * (v.breath + chiff);
        smoothed += m_smoothing * (x - smoothed);
        double env = level;
        // Both ramps multiply, so a note whose attack is cut short is released from the level it
        // reached, without a jump. Neither divides by zero: when m_attackN or m_releaseN is 0, its
        // test is not met within the buffer.
        if (i < m_attackN) env *= static_cast<double>(i) / m_attackN;
        if (i >= m_onN) env *= 1.0 - static_cast<double>(i - m_onN) / m_releaseN;
        m_out[i] = static_cast<float>(m_gain * env * smoothed);
        level *= m_decayStep;
        chiff *= m_chiffStep;
    }
    m_level = level;
    m_chiff = chiff;
    m_smoothed = smoothed;
    m_cycles = cycles;
    m_next = end;
    return m_next == m_out.size();
}

// A march repeats the same few notes over and over, so each distinct one is made once.
using NoteKey = std::tuple<int, std::size_t, bool>;

// The start is left out, as it does not change the sound. The voice is not in the key either, so
// made must be emptied between voices.
NoteKey keyOf(const Note& note) { return {note.midi, toSamples(note.length), note.onBeat}; }

// Mixes just the fields of the key, so a note's noise does not depend on when it is first needed.
std::uint32_t noteSeed(std::uint32_t voiceSeed, const Note& note) {
    return voiceSeed ^ (static_cast<std::uint32_t>(note.midi) * 0x9E3779B1u) ^
           (static_cast<std::uint32_t>(toSamples(note.length)) * 0x85EBCA6Bu) ^ (note.onBeat ? 0x5bd1e995u : 0u);
}

std::uint32_t nextVoiceSeed(std::uint32_t seed) { return seed * 747796405u + 2891336453u; }

} // namespace

struct SongRender::State {
    enum class Stage { Clear, Melody, DrumSound, DrumPeak, DrumScale, DrumStrikes, Done };

    State(const SongParts& p, double roomAfter) : parts(p), melody(p.melodies.begin()), drum(p.drums.begin()) {
        double longestDrum = 0.0;
        for (const auto& [name, d] : p.drums) longestDrum = std::max(longestDrum, d.sound->seconds());
        // Leaves room for the longest tails past the song's end, so that adding sounds does not
        // move the mix, and for what the caller asks with roomAfter.
        mix.reserve(toSamples(p.seconds() + kLongestRelease + longestDrum + roomAfter) + 4);
        if (melody != p.melodies.end()) voiceSeed = nextVoiceSeed(voiceSeed);
    }

    bool run(RenderBudget& budget);
    bool runMelodies(RenderBudget& budget);
    bool runDrums(RenderBudget& budget);
    bool strikeDrum(RenderBudget& budget);

    // Referred to, not copied: the score's parts must outlive the render.
    const SongParts& parts;
    std::vector<float> mix;
    Stage stage = Stage::Clear;

    std::map<std::string, MelodyVoice>::const_iterator melody;
    std::uint32_t voiceSeed = parts.seed;
    std::size_t note = 0;
    std::map<NoteKey, std::vector<float>> made; // this voice's distinct notes
    std::optional<NoteRender> making;
    std::optional<MixIn> adding;

    std::map<std::string, DrumVoice>::const_iterator drum;
    std::optional<EffectRender> drumRender;
    std::vector<float> drumSound;
    PeakScan drumPeak;
    std::size_t scaled = 0, strike = 0;
    int stroke = 0;
};

bool SongRender::State::run(RenderBudget& budget) {
    if (stage == Stage::Clear) {
        if (!growSilent(mix, toSamples(parts.seconds()), budget)) return false;
        stage = Stage::Melody;
    }
    if (stage == Stage::Melody) {
        if (!runMelodies(budget)) return false;
        stage = Stage::DrumSound;
    }
    if (stage != Stage::Done && !runDrums(budget)) return false;
    stage = Stage::Done;
    return true;
}

bool SongRender::State::runMelodies(RenderBudget& budget) {
    while (melody != parts.melodies.end()) {
        const MelodyVoice& voice = melody->second;
        // Tested before the budget, so the end of the last voice is reported even with nothing
        // left to spend. A voice without notes passes here too and still takes up a seed.
        if (note == voice.notes.size()) {
            made.clear();
            note = 0;
            if (++melody != parts.melodies.end()) voiceSeed = nextVoiceSeed(voiceSeed);
            continue;
        }
        if (budget.spent()) return false;
        const Note& n = voice.notes[note];
        if (!adding) {
            auto it = made.find(keyOf(n));
            if (it == made.end()) {
                if (!making) making.emplace(voice, n, noteSeed(voiceSeed, n));
                if (!making->run(budget)) return false;
                it = made.emplace(keyOf(n), making->take()).first;
                making.reset();
            }
            // A map entry stays where it is as others are added, so the MixIn may point at it;
            // made is cleared only when adding is empty.
            adding.emplace(it->second, toSamples(n.start), 1.0f);
        }
        if (!adding->run(mix, budget)) return false;
        adding.reset();
        ++note;
    }
    return true;
}

bool SongRender::State::runDrums(RenderBudget& budget) {
    // Returning false skips the increment, so the voice and its stage stand as they are for the
    // next call.
    for (; drum != parts.drums.end(); ++drum, stage = Stage::DrumSound) {
        // Hit gains mean the same whatever the drum sound's own level: it is made to peak at 1.
        if (stage == Stage::DrumSound) {
            if (!drumRender) drumRender.emplace(*drum->second.sound);
            if (!drumRender->run(budget)) return false;
            drumSound = drumRender->takeMix();
            drumRender.reset();
            drumPeak = PeakScan();
            stage = Stage::DrumPeak;
        }
        if (stage == Stage::DrumPeak) {
            if (!drumPeak.run(drumSound, budget)) return false;
            // A silent sound counts as scaled already, which avoids dividing by a peak of 0.
            scaled = drumPeak.peak() > 0 ? 0 : drumSound.size();
            stage = Stage::DrumScale;
        }
        if (stage == Stage::DrumScale) {
            const std::size_t end = scaled + budget.take(drumSound.size() - scaled);
            for (; scaled < end; ++scaled) drumSound[scaled] /= drumPeak.peak();
            if (scaled < drumSound.size()) return false;
            strike = 0;
            stroke = 0;
            stage = Stage::DrumStrikes;
        }
        if (!strikeDrum(budget)) return false;
    }
    return true;
}

bool SongRender::State::strikeDrum(RenderBudget& budget) {
    const DrumVoice& d = drum->second;
    while (strike < d.strikes.size()) {
        const Strike& s = d.strikes[strike];
        const Hit& hit = d.hits.at(s.hit);
        if (stroke == hit.strokes) {
            stroke = 0;
            ++strike;
            continue;
        }
        if (budget.spent()) return false;
        if (!adding) {
            // Rebounds of a roll are lighter than the stroke that starts it.
            const double gain = d.gain * hit.gain * (stroke == 0 ? 1.0 : 0.7);
            // Strokes divide the step evenly: a hit at 1 s with a step of 0.2 s and 2 strokes
            // sounds at 1 s and 1.1 s. The MixIn points at drumSound, which must not change until
            // the last stroke is in.
            adding.emplace(drumSound, toSamples(s.start + stroke * s.step / hit.strokes), static_cast<float>(gain));
        }
        if (!adding->run(mix, budget)) return false;
        adding.reset();
        ++stroke;
    }
    return true;
}

// State sits behind a pointer, so moving the render leaves its address unchanged, and with it what
// the MixIn inside points at.
SongRender::SongRender(const SongScore& score, double roomAfter)
    : m_state(std::make_unique<State>(score.parts(), roomAfter)) {}
SongRender::~SongRender() = default;
SongRender::SongRender(SongRender&&) noexcept = default;
SongRender& SongRender::operator=(SongRender&&) noexcept = default;

bool SongRender::run(RenderBudget& budget) { return m_state->run(budget); }
std::vector<float> SongRender::takeMix() { return std::move(m_state->mix); }

} // namespace palisade::synth
