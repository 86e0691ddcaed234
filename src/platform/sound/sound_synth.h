#pragma once

// The game's sound effects, made from recipes in content/sounds rather than recorded: an
// effect is a stack of layers (a tone or noise source, pitch and filter sweeps, an envelope)
// mixed and normalised. Songs (music_synth.h) are rendered from note data with the same
// building blocks; a SoundRecipe (sound_recipe.h) takes either, so its caller never needs to
// know which.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sound/pcm_clip.h"

namespace palisade {
namespace synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// Sweeps, vibrato and filter tuning move at this many samples per step: smooth to the ear,
// and it keeps tan() and exp() out of the per-sample loop.
constexpr int kControlStep = 16;

inline std::size_t toSamples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

// One object of synth settings. Every read checks type and range and throws ContentError with
// the file and the JSON pointer of the value at fault, so a typo never turns into silence.
class Settings {
public:
    // `what` describes the object for the error when `value` is not one ("a sound layer").
    Settings(const nlohmann::json& value, std::string file, std::string pointer, std::string_view what);

    const nlohmann::json& json() const { return *m_value; }
    const std::string& file() const { return m_file; }
    const std::string& pointer() const { return m_pointer; }
    std::string pointerTo(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, const std::string& expected) const;
    [[noreturn]] void failHere(const std::string& expected) const;

    // Refuses any key not listed, naming the ones that are allowed.
    void allowOnly(std::initializer_list<std::string_view> keys) const;
    bool has(std::string_view key) const;

    double number(std::string_view key, double low, double high) const; // required
    double number(std::string_view key, double fallback, double low, double high) const; // optional
    int integer(std::string_view key, int fallback, int low, int high) const;
    std::string text(std::string_view key) const; // required
    // One of `options`, or `fallback` when the key is absent.
    std::string choice(std::string_view key, std::initializer_list<std::string_view> options,
                       std::string_view fallback) const;
    Settings child(std::string_view key, std::string_view what) const;
    std::vector<Settings> list(std::string_view key, std::string_view what) const; // a non-empty array of objects

private:
    const nlohmann::json& required(std::string_view key) const;

    const nlohmann::json* m_value;
    std::string m_file;
    std::string m_pointer;
};

// The synth's own noise, a 32-bit xorshift: the same seed gives the same stream everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed == 0 ? 0x9E3779B9u : seed) {}
    std::uint32_t nextBits() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Uniform in [-1, 1).
    float next() { return static_cast<float>(static_cast<std::int32_t>(nextBits())) * (1.0f / 2147483648.0f); }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f); }

private:
    std::uint32_t m_state;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise, Crackle };

Wave parseWave(const Settings& s, std::string_view key, bool tonalOnly, Wave fallback);

// A tone oscillator; square and saw have their steps smoothed so high notes do not alias.
// Defined here so that the songs' per-sample loops can inline it.
class Oscillator {
public:
    Oscillator(Wave wave, double duty) : m_wave(wave), m_duty(duty) {}
    float next(double cyclesPerSample);

private:
    Wave m_wave;
    double m_duty;
    double m_phase = 0.0;
};

namespace detail {

// The correction that rounds off a unit step at phase 0 over one sample either side of it.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// sin(2π·turns) for turns in [0, 1) from a short odd polynomial: well within 1e-5, and
// quicker than the library's sine, which the songs would otherwise call millions of times.
inline double sineOfTurns(double turns) {
    const double u = turns > 0.75 ? turns - 1.0 : (turns > 0.25 ? 0.5 - turns : turns);
    const double x = 6.283185307179586 * u, x2 = x * x;
    return x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0))));
}

} // namespace detail

inline float Oscillator::next(double cyclesPerSample) {
    const double t = m_phase;
    const double dt = cyclesPerSample < 0.5 ? cyclesPerSample : 0.5;
    double v = 0.0;
    switch (m_wave) {
    case Wave::Sine: v = detail::sineOfTurns(t); break;
    case Wave::Triangle: v = 4.0 * (t < 0.5 ? 0.5 - t : t - 0.5) - 1.0; break;
    case Wave::Saw: v = 2.0 * t - 1.0 - detail::polyBlep(t, dt); break;
    case Wave::Square: {
        double falling = t - m_duty;
        if (falling < 0) falling += 1.0;
        // Less than half a cycle high would otherwise leave a steady offset in the mix.
        v = (t < m_duty ? 1.0 : -1.0) + detail::polyBlep(t, dt) - detail::polyBlep(falling, dt) - (2.0 * m_duty - 1.0);
        break;
    }
    default: break;
    }
    m_phase += cyclesPerSample;
    while (m_phase >= 1.0) m_phase -= 1.0;
    return static_cast<float>(v);
}

// A two-pole state-variable filter that stays stable while its cutoff sweeps.
class Filter {
public:
    enum class Mode { LowPass, HighPass, BandPass };
    explicit Filter(Mode mode) : m_mode(mode) {}
    void tune(double hz, double q);
    float process(float x);

private:
    Mode m_mode;
    double m_a1 = 0, m_a2 = 0, m_a3 = 0, m_k = 1.41421356;
    double m_s1 = 0, m_s2 = 0;
};

// A value that glides exponentially from `from` to `to` over a layer (a plain number holds).
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    double at(double fraction) const;
};

// One layer of an effect, as read from content.
struct EffectLayer {
    Wave source = Wave::Noise;
    double duty = 0.5;
    double start = 0.0, length = 0.1, gain = 1.0;
    bool pitched = false; // noise with a pitch is held at that rate, which gives it grit
    Sweep pitch;
    double vibratoRate = 0.0, vibratoDepth = 0.0; // Hz, semitones
    Sweep density; // crackle pops per second
    double attack = 0.001, decay = 0.0, release = 0.005; // decay 0: no decay
    bool lowPassed = false, highPassed = false, bandPassed = false;
    Sweep lowPass, highPass, bandPass;
    double resonance = 0.707, bandQ = 1.0;
    struct Formant {
        double hz, q, gain;
    };
    std::vector<Formant> formants;
    int repeats = 1;
    double interval = 0.0, repeatGain = 1.0, repeatPitch = 1.0;
};

// An effect's layers, checked once and renderable any number of times.
class EffectRecipe {
public:
    // Reads "layers" and "seed" of `s`; other keys are the caller's to check.
    explicit EffectRecipe(const Settings& s);
    double seconds() const;
    const std::vector<EffectLayer>& layers() const { return m_layers; }
    std::uint32_t seed() const { return m_seed; }

private:
    std::vector<EffectLayer> m_layers;
    std::uint32_t m_seed = 1;
};

// The top-level "echo" of an entry: a feedback delay with its tail appended.
struct Echo {
    double delay = 0.1, feedback = 0.3, wet = 0.3;
};
// Reads and checks the entry's "echo"; false when it has none.
bool readEcho(const Settings& entry, Echo& echo);

} // namespace synth
} // namespace palisade
