/*
 * Checks one effect entry and turns it into an EmitterDef, or throws ContentError at the first bad
 * value. parseEmitter wraps the entry in an EntryReader, whose readers share one pattern: an
 * absent key gives the fallback (the sprite alone is required), and a present one must have the
 * right type and range. Limits that span several fields, such as the particle total, come last,
 * once the fields themselves are known to be in range.
 */
#include "platform/graphics/particle_emitter_def.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/graphics/pixel_art.h"
#include "platform/objects/field_codec.h"

namespace palisade {

namespace {

constexpr int kMaxParticles = 2000;

// Keeps references to the caller's entry, file and pointer, so it must not outlive them.
class EntryReader {
public:
    EntryReader(const nlohmann::json& entry, const std::string& file, const std::string& pointer)
        : m_entry(entry), m_file(file), m_pointer(pointer) {}

    // An empty key blames the entry as a whole instead of one of its fields.
    [[noreturn]] void fail(std::string_view key, const std::string& expected) const {
        throw ContentError(m_file, key.empty() ? m_pointer : pointerJoin(m_pointer, std::string(key)), expected);
    }

    void allowOnly(std::initializer_list<std::string_view> keys) const {
        if (auto unknown = findUnknownKey(m_entry, keys)) fail(unknown->key, unknown->expected);
    }

    std::string sprite() const {
        if (!m_entry.contains("sprite")) fail("", "expected \"sprite\", the name of the particles' sprite");
        const nlohmann::json& v = m_entry["sprite"];
        if (!v.is_string() || v.get<std::string>().empty())
            fail("sprite", "expected the name of a sprite, found " + describeJson(v));
        return v.get<std::string>();
    }

    float number(const char* key, float fallback, float low, float high) const {
        if (!m_entry.contains(key)) return fallback;
        return inRange(m_entry[key], key, low, high, "a number from " + numberText(low) + " to " + numberText(high));
    }

    int whole(const char* key, int fallback, int low, int high) const {
        if (!m_entry.contains(key)) return fallback;
        const nlohmann::json& v = m_entry[key];
        const std::string expected = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        // A number written as 3.0 is refused, because the JSON library stores it as floating
        // point.
        if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
            fail(key, "expected " + expected + ", found " + describeJson(v));
        return v.get<int>();
    }

    FloatRange range(const char* key, FloatRange fallback, float low, float high) const {
        if (!m_entry.contains(key)) return fallback;
        const nlohmann::json& v = m_entry[key];
        const std::string expected =
            "a number from " + numberText(low) + " to " + numberText(high) + " or a [low, high] pair of them";
        // A single number stands for both ends: 2 reads as [2, 2].
        if (v.is_number()) {
            const float x = inRange(v, key, low, high, expected);
            return {x, x};
        }
        if (!v.is_array() || v.size() != 2) fail(key, "expected " + expected + ", found " + describeJson(v));
        const FloatRange r{inRange(v[0], key, low, high, expected), inRange(v[1], key, low, high, expected)};
        if (r.low > r.high) fail(key, "expected the low end first, found " + describeJson(v));
        return r;
    }

    Color colour(const char* key, Color fallback) const {
        if (!m_entry.contains(key)) return fallback;
        const nlohmann::json& v = m_entry[key];
        std::optional<std::uint32_t> rgba = v.is_string() ? parseColourText(v.get<std::string>()) : std::nullopt;
        if (!rgba) fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + describeJson(v));
        // The packed value holds red in the top byte and alpha in the lowest: 0xff800040 gives red
        // 1, green about 0.5, blue 0 and alpha about 0.25.
        auto channel = [&](int shift) { return static_cast<float>((*rgba >> shift) & 0xffu) / 255.0f; };
        return Color{channel(24), channel(16), channel(8), channel(0)};
    }

private:
    float inRange(const nlohmann::json& v, const char* key, float low, float high, const std::string& expected) const {
        // The type test comes first because get<double> throws the library's own error on a
        // non-number, which would lose the file and pointer.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < low || v.get<double>() > high)
            fail(key, "expected " + expected + ", found " + describeJson(v));
        return v.get<float>();
    }

    const nlohmann::json& m_entry;
    const std::string& m_file;
    const std::string& m_pointer;
};

} // namespace

// The stream's share is rounded to the nearest whole: burst 5 with rate 12.5 for 0.5 s is 5 + 6 =
// 11. The ranges in parseEmitter keep the sum far below int overflow.
int EmitterDef::total() const { return burst + static_cast<int>(std::lround(rate * duration)); }

EmitterDef parseEmitter(const nlohmann::json& entry, const std::string& file, const std::string& pointer) {
    const EntryReader in(entry, file, pointer);
    if (!entry.is_object())
        in.fail("", "expected an emitter {\"sprite\", \"burst\", \"lifetime\", ...}, found " + describeJson(entry));
    // A key read below must also be listed here, or entries that use it are refused.
    in.allowOnly({"sprite", "burst", "rate", "duration", "lifetime", "speed", "angle", "gravity", "radius", "size",
                  "sizeEnd", "color", "colorEnd", "spin"});
    EmitterDef def;
    def.sprite = in.sprite();
    def.burst = in.whole("burst", 0, 0, kMaxParticles);
    def.rate = in.number("rate", 0.0f, 0.0f, 1000.0f);
    def.duration = in.number("duration", 0.0f, 0.0f, 60.0f);
    // The low limit keeps a life above zero; ParticleSystem divides by it.
    def.lifetime = in.range("lifetime", def.lifetime, 0.01f, 30.0f);
    def.speed = in.range("speed", def.speed, 0.0f, 100.0f);
    def.angle = in.range("angle", def.angle, -720.0f, 720.0f);
    def.gravity = in.number("gravity", 0.0f, -100.0f, 100.0f);
    def.radius = in.number("radius", 0.0f, 0.0f, 20.0f);
    def.size = in.range("size", def.size, 0.0f, 50.0f);
    def.sizeEnd = in.number("sizeEnd", 1.0f, 0.0f, 50.0f);
    def.color = in.colour("color", Color{});
    // Needs def.color already read: without a colorEnd the tint stays the same for the whole life.
    def.colorEnd = in.colour("colorEnd", def.color);
    def.spin = in.range("spin", def.spin, -3600.0f, 3600.0f);
    if (def.rate > 0.0f && def.duration <= 0.0f)
        in.fail("duration", "expected a duration above 0 for a \"rate\" above 0");
    // This also refuses a stream too thin to count: rate 0.4 for 1 s rounds to 0.
    if (def.total() <= 0)
        in.fail("", "expected an emitter that makes particles: a \"burst\" or a \"rate\" with a \"duration\"");
    // Fields within their own limits can still add up to too much: burst 2000 with rate 100 for 1
    // s makes 2100.
    if (def.total() > kMaxParticles)
        in.fail("", "expected at most " + std::to_string(kMaxParticles) + " particles in all, found " +
                        std::to_string(def.total()));
    return def;
}

} // namespace palisade
