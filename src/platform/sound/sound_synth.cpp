/*
 * Reads sound settings out of JSON with strict checks, and supplies the filter and sweep
 * arithmetic that rendering uses. Settings wraps one JSON object together with its file and
 * pointer; child and list derive further Settings with longer pointers, so an error deep in a
 * layer still names its exact place. EffectRecipe walks the layers through readLayer, which hands
 * filters and repeats to their own readers, and then checks the length of the whole. The ranges
 * enforced here are also what keeps the later arithmetic valid, such as the logarithm in
 * Sweep::at.
 */
#include "platform/sound/sound_synth.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/objects/field_codec.h"

namespace palisade {
namespace synth {

namespace {

constexpr double kMaxEffectSeconds = 12.0;

std::string rangeText(double low, double high) {
    return "a number from " + numberText(low) + " to " + numberText(high);
}

// A single number n becomes the constant sweep {n, n}. Callers must check that the key exists,
// since at() would otherwise throw the JSON library's own error without the file. They must also
// pass a low above zero, because Sweep::at divides by one end and takes a logarithm.
Sweep readSweep(const Settings& s, std::string_view key, double low, double high) {
    const nlohmann::json& v = s.json().at(std::string(key));
    // The type is tested first because the JSON library also orders values of different types, so
    // a string would compare without an error.
    auto inRange = [&](const nlohmann::json& x) { return x.is_number() && x >= low && x <= high; };
    const std::string expected = rangeText(low, high) + " or a [from, to] pair of them";
    if (inRange(v)) return Sweep{v.get<double>(), v.get<double>()};
    if (!v.is_array() || v.size() != 2 || !inRange(v[0]) || !inRange(v[1]))
        s.fail(key, "expected " + expected + ", found " + describeJson(v));
    return Sweep{v[0].get<double>(), v[1].get<double>()};
}

void readRepeat(const Settings& s, EffectLayer& layer) {
    const Settings r = s.child("repeat", "a repeat (count, interval, gain, pitch)");
    r.allowOnly({"count", "interval", "gain", "pitch"});
    // The count includes the first playing, so a repeat block without a count plays the layer
    // twice.
    layer.repeats = r.integer("count", 2, 1, 64);
    layer.interval = r.number("interval", 0.001, 2.0);
    layer.repeatGain = r.number("gain", 1.0, 0.0, 2.0);
    layer.repeatPitch = r.number("pitch", 1.0, 0.25, 4.0);
}

void readFilters(const Settings& s, EffectLayer& layer) {
    // Each condition stores the flag and tests it at once, so a sweep is read only when its key is
    // present.
    if ((layer.lowPassed = s.has("lowpass"))) layer.lowPass = readSweep(s, "lowpass", 20, 20000);
    if ((layer.highPassed = s.has("highpass"))) layer.highPass = readSweep(s, "highpass", 20, 20000);
    if ((layer.bandPassed = s.has("bandpass"))) layer.bandPass = readSweep(s, "bandpass", 20, 20000);
    layer.resonance = s.number("resonance", 0.707, 0.3, 20.0);
    layer.bandQ = s.number("q", 1.0, 0.3, 50.0);
    if (!s.has("formants")) return;
    for (const Settings& f : s.list("formants", "a formant (hz, q, gain)")) {
        f.allowOnly({"hz", "q", "gain"});
        layer.formants.push_back(
            {f.number("hz", 50, 12000), f.number("q", 4.0, 0.3, 50.0), f.number("gain", 1.0, 0.0, 4.0)});
    }
}

EffectLayer readLayer(const Settings& s) {
    s.allowOnly({"source", "duty", "start", "length", "gain", "pitch", "vibrato", "density", "attack", "decay",
                 "release", "lowpass", "highpass", "bandpass", "resonance", "q", "formants", "repeat"});
    EffectLayer layer;
    // The source is compulsory: parseWave has a fallback to return for a missing key, so it would
    // not complain itself.
    if (!s.has("source")) s.failHere("expected a setting \"source\"");
    layer.source = parseWave(s, "source", false, Wave::Noise);
    // Tones need a pitch, noise may have one, and crackle takes a density instead.
    const bool tonal = layer.source != Wave::Noise && layer.source != Wave::Crackle;
    layer.duty = s.number("duty", 0.5, 0.01, 0.99);
    layer.start = s.number("start", 0.0, 0.0, kMaxEffectSeconds);
    // Start and length are each limited on their own here; EffectRecipe checks where the layer
    // ends.
    layer.length = s.number("length", 0.001, kMaxEffectSeconds);
    layer.gain = s.number("gain", 1.0, 0.0, 4.0);
    if (tonal && !s.has("pitch")) s.failHere("expected a setting \"pitch\" (Hz) for a " + s.text("source") + " layer");
    if (layer.source == Wave::Crackle && s.has("pitch"))
        s.fail("pitch", "expected no pitch on a crackle layer (it has a density)");
    if ((layer.pitched = s.has("pitch"))) layer.pitch = readSweep(s, "pitch", 1, 22050);
    if (s.has("vibrato")) {
        const Settings v = s.child("vibrato", "a vibrato (rate, depth)");
        v.allowOnly({"rate", "depth"});
        layer.vibratoRate = v.number("rate", 0.1, 40.0);
        layer.vibratoDepth = v.number("depth", 0.0, 12.0);
    }
    if (layer.source == Wave::Crackle) {
        if (!s.has("density")) s.failHere("expected a setting \"density\" (pops per second) for a crackle layer");
        layer.density = readSweep(s, "density", 1, 20000);
    } else if (s.has("density")) {
        s.fail("density", "expected density only on a crackle layer");
    }
    layer.attack = s.number("attack", 0.001, 0.0, 5.0);
    layer.decay = s.number("decay", 0.0, 0.0, 10.0);
    layer.release = s.number("release", 0.005, 0.0, 5.0);
    readFilters(s, layer);
    if (s.has("repeat")) readRepeat(s, layer);
    return layer;
}

double layerEnd(const EffectLayer& l) { return l.start + (l.repeats - 1) * l.interval + l.length; }

} // namespace

// ---------------------------------------------------------------------------------- settings

Settings::Settings(const nlohmann::json& value, std::string file, std::string pointer, std::string_view what)
    : m_value(&value), m_file(std::move(file)), m_pointer(std::move(pointer)) {
    // The error is built from the members because the parameters have already been moved from.
    // Only the address of the value is kept, so the JSON document must outlive this object and
    // those made from it.
    if (!value.is_object())
        throw ContentError(m_file, m_pointer,
                           "expected " + std::string(what) + ", an object, found " + describeJson(value));
}

std::string Settings::pointerTo(std::string_view key) const { return pointerJoin(m_pointer, std::string(key)); }

void Settings::fail(std::string_view key, const std::string& expected) const {
    throw ContentError(m_file, pointerTo(key), expected);
}

void Settings::failHere(const std::string& expected) const { throw ContentError(m_file, m_pointer, expected); }

void Settings::allowOnly(std::initializer_list<std::string_view> keys) const {
    if (auto unknown = findUnknownKey(*m_value, keys, "settings")) fail(unknown->key, unknown->expected);
}

bool Settings::has(std::string_view key) const { return m_value->contains(std::string(key)); }

const nlohmann::json& Settings::required(std::string_view key) const {
    // A missing key has no value to point at, so the error names the enclosing object.
    if (!has(key)) failHere("expected a setting \"" + std::string(key) + "\"");
    return m_value->at(std::string(key));
}

// Both ends of the range are allowed. The overloads differ only in argument count: with three
// arguments the setting is required, with four the first number is the fallback, so dropping one
// silently changes the meaning of the rest.
double Settings::number(std::string_view key, double low, double high) const {
    const nlohmann::json& v = required(key);
    if (!v.is_number() || v < low || v > high)
        fail(key, "expected " + rangeText(low, high) + ", found " + describeJson(v));
    return v.get<double>();
}

double Settings::number(std::string_view key, double fallback, double low, double high) const {
    // The fallback is returned as it is, without a range check.
    return has(key) ? number(key, low, high) : fallback;
}

int Settings::integer(std::string_view key, int fallback, int low, int high) const {
    if (!has(key)) return fallback;
    const nlohmann::json& v = m_value->at(std::string(key));
    // A value written as 2.0 is refused, as JSON stores it as a floating-point number. The range
    // is tested before the conversion to int, so a huge value cannot wrap into it.
    if (!v.is_number_integer() || v < low || v > high)
        fail(key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", found " +
                      describeJson(v));
    return v.get<int>();
}

std::string Settings::text(std::string_view key) const {
    const nlohmann::json& v = required(key);
    if (!v.is_string()) fail(key, "expected a string, found " + describeJson(v));
    return v.get<std::string>();
}

std::string Settings::choice(std::string_view key, std::initializer_list<std::string_view> options,
                             std::string_view fallback) const {
    if (!has(key)) return std::string(fallback);
    const nlohmann::json& v = m_value->at(std::string(key));
    if (v.is_string() && std::find(options.begin(), options.end(), v.get<std::string>()) != options.end())
        return v.get<std::string>();
    // Needs no return after it, since fail always throws.
    fail(key, "expected one of " + joinNames(options) + ", found " + describeJson(v));
}

Settings Settings::child(std::string_view key, std::string_view what) const {
    return Settings(required(key), m_file, pointerTo(key), what);
}

std::vector<Settings> Settings::list(std::string_view key, std::string_view what) const {
    const nlohmann::json& v = required(key);
    if (!v.is_array() || v.empty())
        fail(key, "expected a non-empty list of " + std::string(what) + ", found " + describeJson(v));
    std::vector<Settings> items;
    // The index joins the pointer, so the third layer's errors point into layers/2.
    for (std::size_t i = 0; i < v.size(); ++i) items.emplace_back(v[i], m_file, pointerJoin(pointerTo(key), i), what);
    return items;
}

// ------------------------------------------------------------------------------- oscillators

Wave parseWave(const Settings& s, std::string_view key, bool tonalOnly, Wave fallback) {
    // With tonalOnly set, noise and crackle are refused by choice itself, and its error lists only
    // the four tones.
    const std::string name = tonalOnly ? s.choice(key, {"sine", "triangle", "square", "saw"}, "")
                                       : s.choice(key, {"sine", "triangle", "square", "saw", "noise", "crackle"}, "");
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    if (name == "crackle") return Wave::Crackle;
    return fallback;
}

// Works out the coefficients without touching the two state values, so the filter can be retuned
// in mid-sound without a restart. At 1000 Hz and a q of 0.707, g is about 0.0714 and the
// coefficients are about 0.904, 0.0645 and 0.0046. The q must not be zero.
void Filter::tune(double hz, double q) {
    // The tangent shoots up towards half the sample rate, so the cutoff stops at 19845 Hz; a
    // setting of 20000 is accepted but lands there.
    const double g = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate);
    m_k = 1.0 / q;
    m_a1 = 1.0 / (1.0 + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

// Solves both integrators for this sample at once: v1 is the band-pass part and v2 the low-pass
// part, and the high-pass is what remains of the input. Call tune first, since with the initial
// zero coefficients a low-pass or band-pass gives only silence.
float Filter::process(float x) {
    const double v3 = x - m_s2;
    const double v1 = m_a1 * m_s1 + m_a2 * v3;
    const double v2 = m_s2 + m_a2 * m_s1 + m_a3 * v3;
    // Each state moves to twice the new output less its old value, the trapezoidal rule, so this
    // must follow the use of the old states above.
    m_s1 = 2.0 * v1 - m_s1;
    m_s2 = 2.0 * v2 - m_s2;
    switch (m_mode) {
    case Mode::LowPass: return static_cast<float>(v2);
    case Mode::HighPass: return static_cast<float>(x - m_k * v1 - v2);
    case Mode::BandPass: return static_cast<float>(m_k * v1); // unity gain at the centre
    }
    return x;
}

double Sweep::at(double fraction) const {
    // Skips the logarithm for a constant, and keeps a default sweep of 0 to 0 from dividing by
    // zero.
    if (from == to) return from;
    // Equal steps of fraction give equal ratios: from 400 to 100, a fraction of 0.5 gives 200, not
    // 250. The fraction is not clamped.
    return from * std::exp(std::log(to / from) * fraction);
}

// ----------------------------------------------------------------------------------- effects

EffectRecipe::EffectRecipe(const Settings& s) {
    m_seed = static_cast<std::uint32_t>(s.integer("seed", 1, 0, INT_MAX));
    for (const Settings& layer : s.list("layers", "sound layers")) m_layers.push_back(readLayer(layer));
    // A start of 10 and a length of 5 each pass their own range but end at 15 s, which is refused
    // here.
    if (seconds() > kMaxEffectSeconds)
        s.fail("layers", "expected layers that end within " + numberText(kMaxEffectSeconds) + " s, found " +
                             numberText(seconds()) + " s");
}

double EffectRecipe::seconds() const {
    double end = 0.0;
    for (const EffectLayer& l : m_layers) end = std::max(end, layerEnd(l));
    return end;
}

// The echo is left untouched when the entry has none, so callers must go by the result.
bool readEcho(const Settings& entry, Echo& echo) {
    if (!entry.has("echo")) return false;
    const Settings s = entry.child("echo", "an echo (delay, feedback, mix)");
    s.allowOnly({"delay", "feedback", "mix"});
    // The lower limit is 441 samples, so the delay rings of the echo are never empty.
    echo.delay = s.number("delay", 0.01, 2.0);
    // Staying below 1 makes each repeat quieter than the last, and keeps the logarithm in the tail
    // calculation negative.
    echo.feedback = s.number("feedback", 0.3, 0.0, 0.9);
    echo.wet = s.number("mix", 0.3, 0.0, 1.0);
    return true;
}

} // namespace synth

} // namespace palisade
