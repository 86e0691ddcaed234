/*
 * Renders sounds from JSON recipes and checks the samples that come out. Some tests load the
 * recipe files of the content folder, hand a recipe with its file name and JSON pointer to
 * synthesizeSound, and measure the returned clip or compare two renders. Others use small inline
 * recipes to check layer timing, the filter sweep and the error messages. The last test fills a
 * tiny clip by hand, writes it as a WAV file and compares the bytes. The tests share only the
 * helper functions at the top.
 */
#include "platform/sound/sound_recipe.h"
#include "platform/sound/sound_synth.h"

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/sound/pcm_clip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace palisade {
namespace {

namespace fs = std::filesystem;

struct CatalogueEntry {
    std::string file;
    nlohmann::json params;
};

// Merges the recipes of all .json files in the sounds folder into one map by clip name. A name
// found in two files keeps the entry read last, and the order in which a directory is listed is
// unspecified.
std::map<std::string, CatalogueEntry> realCatalogue() {
    std::map<std::string, CatalogueEntry> entries;
    for (const auto& item : fs::directory_iterator(fs::path(PALISADE_TEST_CONTENT_DIR) / "sounds")) {
        if (item.path().extension() != ".json") continue;
        const std::string display = "content/sounds/" + item.path().filename().string();
        const nlohmann::json doc = readJsonFile(item.path(), display);
        for (auto it = doc.begin(); it != doc.end(); ++it) entries[it.key()] = {display, it.value()};
    }
    return entries;
}

int peakOf(const PcmClip& clip) {
    int peak = 0;
    // Widened to int because the lowest sample, -32768, has the magnitude 32768, which 16 bits
    // cannot hold. An empty clip gives 0.
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Root mean square of the samples between two times in seconds, as a measure of loudness. Times
// become indexes by multiplying with the sample rate, so 0.5 s at 44100 Hz starts at sample 22050;
// this holds for one channel. The end is cut to the clip's length, and a window that starts at or
// past the end gives 0.
double rmsBetween(const PcmClip& clip, double from, double to) {
    const auto a = static_cast<std::size_t>(from * clip.sampleRate);
    const auto b = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

// Seconds each clip may last: the scenes and the sound hub expect these names.
const std::map<std::string, std::pair<double, double>>& expectedLengths() {
    static const std::map<std::string, std::pair<double, double>> lengths = {
        {"musket_shot", {0.3, 1.5}},
        {"long_rifle_shot", {0.5, 2.5}},
        {"cannon_shot", {1.0, 3.5}},
        {"rocket_launch", {0.5, 2.0}},
        {"gatling_burst", {0.2, 1.0}},
        {"gatling_spin", {0.3, 1.2}},
        {"bayonet_swish_1", {0.1, 0.5}},
        {"bayonet_swish_2", {0.1, 0.5}},
        {"hit_1", {0.05, 0.3}},
        {"hit_2", {0.05, 0.3}},
        {"cry_1", {0.25, 1.0}},
        {"cry_2", {0.25, 1.0}},
        {"ground_burst", {0.4, 1.5}},
        {"click_1", {0.005, 0.1}},
        {"click_2", {0.005, 0.1}},
        {"negative_buzz", {0.1, 0.5}},
        {"coins_1", {0.2, 0.8}},
        {"coins_2", {0.2, 0.8}},
        {"barricade_explosion", {1.0, 3.5}},
        {"reload", {0.2, 0.8}},
        {"clip_drop", {0.1, 0.6}},
        {"equip", {0.15, 0.6}},
        {"defeat_sting", {1.5, 6.0}},
        {"victory_sting", {1.5, 6.0}},
        {"march_quickstep", {20.0, 40.0}},
        {"march_parade", {20.0, 40.0}},
        {"march_camp", {20.0, 40.0}},
    };
    return lengths;
}

// With PALISADE_WRITE_WAVS=<folder> set, every clip is also written there as a WAV file to listen to.
TEST(SoundCatalogue, EveryClipRendersAudiblyWithinItsLengthAtMinusOneDecibel) {
    const auto catalogue = realCatalogue();
    // Checked in this direction only: a clip that is in the catalogue but not in the list gets the
    // wide default range in the loop below.
    for (const auto& [name, range] : expectedLengths()) EXPECT_TRUE(catalogue.count(name)) << "missing clip " << name;

    const char* wavDir = std::getenv("PALISADE_WRITE_WAVS");
    if (wavDir) fs::create_directories(wavDir);
    double totalSeconds = 0;
    const auto began = std::chrono::steady_clock::now();
    for (const auto& [name, entry] : catalogue) {
        SCOPED_TRACE(name);
        const PcmClip clip = synthesizeSound(entry.params, entry.file, "/" + name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 1);
        const auto range = expectedLengths().count(name) ? expectedLengths().at(name) : std::make_pair(0.005, 40.0);
        EXPECT_GE(clip.seconds(), range.first);
        EXPECT_LE(clip.seconds(), range.second);
        // Normalised to about -1 dBFS (29204) and never touching full scale.
        const int peak = peakOf(clip);
        // -1 dB is a factor of 10^(-1/20), about 0.891, and 32767 times that gives the 29204. The
        // bounds enclose it with more room below than above.
        EXPECT_GE(peak, 28000);
        EXPECT_LE(peak, 29300);
        EXPECT_EQ(std::count(clip.samples.begin(), clip.samples.end(), std::int16_t(-32768)), 0);
        // More than a lone spike: the sound carries some energy over its length.
        EXPECT_GT(rmsBetween(clip, 0, clip.seconds()), 300.0);
        totalSeconds += clip.seconds();
        if (wavDir) {
            EXPECT_TRUE(writeWav((fs::path(wavDir) / (name + ".wav")).string(), clip));
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "[ sounds   ] " << catalogue.size() << " clips, " << totalSeconds << " s of audio rendered in " << took
              << " s\n";
}

TEST(SoundSynth, SameParametersGiveIdenticalSamplesAndTheSeedChangesTheNoise) {
    const auto catalogue = realCatalogue();
    for (const char* name : {"cannon_shot", "cry_1", "march_camp"}) {
        SCOPED_TRACE(name);
        const CatalogueEntry& entry = catalogue.at(name);
        const PcmClip a = synthesizeSound(entry.params, entry.file, "/x");
        const PcmClip b = synthesizeSound(entry.params, entry.file, "/x");
        // Compared sample for sample, so the noise may not depend on a clock or on state kept
        // between calls.
        EXPECT_EQ(a.samples, b.samples);
    }
    nlohmann::json shot = catalogue.at("musket_shot").params;
    const PcmClip before = synthesizeSound(shot, "f", "/x");
    // Adds the setting or replaces it. If the recipe itself used 999, both renders would match and
    // the check below would fail.
    shot["seed"] = 999;
    EXPECT_NE(synthesizeSound(shot, "f", "/x").samples, before.samples);
}

TEST(SoundSynth, LayersStartAndRepeatWhereTheySay) {
    const nlohmann::json beeps = nlohmann::json::parse(R"({"kind": "effect", "layers": [
        {"source": "sine", "pitch": 600, "start": 0.2, "length": 0.1, "repeat": {"count": 3, "interval": 0.3}}]})");
    const PcmClip clip = synthesizeSound(beeps, "f", "/beeps");
    // Start 0.2, two intervals of 0.3 and the last beep's 0.1 make 0.9 s; no interval follows the
    // last repeat.
    EXPECT_NEAR(clip.seconds(), 0.9, 0.001);
    for (double at : {0.2, 0.5, 0.8}) {
        // The windows keep 10 ms away from the edges of beep and gap. A steady sine peaking at
        // 29204 has an RMS of about 20650, well above 10000.
        EXPECT_GT(rmsBetween(clip, at + 0.01, at + 0.09), 10000.0) << at;
        // For the beep at 0.8 the window starts at 0.91, past the end of the clip, and rmsBetween
        // returns 0.
        EXPECT_LT(rmsBetween(clip, at + 0.11, at + 0.19), 1.0) << at;
    }
    EXPECT_LT(rmsBetween(clip, 0.0, 0.19), 1.0);
}

TEST(SoundSynth, LowPassSweepDarkensTheNoiseOverTheLayer) {
    // Sign changes per second track brightness; a sweep from 8 kHz down to 200 Hz must cut them.
    const nlohmann::json swept = nlohmann::json::parse(
        R"({"kind": "effect", "layers": [{"source": "noise", "length": 1.0, "lowpass": [8000, 200]}]})");
    const PcmClip clip = synthesizeSound(swept, "f", "/x");
    auto crossings = [&](double from, double to) {
        int count = 0;
        // A change is counted between sample i and the next one, with zero taken as positive.
        // Testing i + 1 keeps the last read at index 44099 for a window ending at 1.0, which is
        // the last sample of a one-second clip.
        for (auto i = static_cast<std::size_t>(from * 44100); i + 1 < static_cast<std::size_t>(to * 44100); ++i)
            count += (clip.samples[i] < 0) != (clip.samples[i + 1] < 0);
        return count;
    };
    EXPECT_GT(crossings(0.0, 0.1), 5 * crossings(0.9, 1.0));
}

struct BadEffect {
    const char* what;
    const char* json;
    const char* pointer;
    const char* expected; // part of the message
};

TEST(SoundSynth, BadParametersNameTheFileAndPointer) {
    // A missing setting is reported at the object that lacks it, such as /shot/layers/0 for a tone
    // without pitch, and a bad value at the setting itself.
    const BadEffect cases[] = {
        {"unknown kind", R"({"kind": "beep"})", "/shot/kind", "one of effect, song"},
        {"no kind", R"({"layers": []})", "/shot", "\"kind\""},
        {"not an object", R"([1, 2])", "/shot", "an object"},
        {"wrong type", R"({"kind": "effect", "layers": [{"source": "noise", "length": 0.1, "gain": "loud"}]})",
         "/shot/layers/0/gain", "a number from 0 to 4"},
        {"misspelt setting", R"({"kind": "effect", "layers": [{"source": "noise", "length": 0.1, "lowpas": 300}]})",
         "/shot/layers/0/lowpas", "one of the settings"},
        {"unknown source", R"({"kind": "effect", "layers": [{"source": "hiss", "length": 0.1}]})",
         "/shot/layers/0/source", "one of sine"},
        {"tone without pitch", R"({"kind": "effect", "layers": [{"source": "square", "length": 0.1}]})",
         "/shot/layers/0", "\"pitch\""},
        {"three-point sweep",
         R"({"kind": "effect", "layers": [{"source": "sine", "pitch": [1, 2, 3], "length": 0.1}]})",
         "/shot/layers/0/pitch", "[from, to]"},
        {"crackle without density", R"({"kind": "effect", "layers": [{"source": "crackle", "length": 0.1}]})",
         "/shot/layers/0", "\"density\""},
        {"no layers", R"({"kind": "effect", "layers": []})", "/shot/layers", "non-empty list"},
        {"too long", R"({"kind": "effect", "layers": [{"source": "noise", "start": 10, "length": 5}]})", "/shot/layers",
         "within 12 s"},
        {"bad repeat",
         R"({"kind": "effect", "layers": [{"source": "noise", "length": 0.1, "repeat": {"count": 0, "interval": 0.1}}]})",
         "/shot/layers/0/repeat/count", "whole number from 1 to 64"},
        {"bad echo",
         R"({"kind": "effect", "layers": [{"source": "noise", "length": 0.1}], "echo": {"delay": 0.1, "feedback": 2}})",
         "/shot/echo/feedback", "from 0 to 0.9"},
    };
    for (const BadEffect& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            synthesizeSound(nlohmann::json::parse(c.json), "content/sounds/effects.json", "/shot");
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and ends the test before the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test.
            EXPECT_EQ(message.rfind(std::string("content/sounds/effects.json: ") + c.pointer + ": expected", 0), 0u)
                << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(PcmClip, WavFileHoldsHeaderAndLittleEndianSamples) {
    PcmClip clip;
    clip.samples = {0, 1, -2, 32767};
    EXPECT_NEAR(clip.seconds(), 4.0 / 44100, 1e-12);
    const fs::path path = fs::temp_directory_path() / "palisade_pcm_clip_test.wav";
    ASSERT_TRUE(writeWav(path.string(), clip));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    // Must stop the test on a mismatch, since the reads below index the bytes without checking. A
    // 44-byte header and four samples of two bytes make 52.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    auto word = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first eight bytes of the file, so it is 52 - 8 = 44.
    EXPECT_EQ(word(4), 44 - 8 + 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(word(24), 44100);
    EXPECT_EQ(word(40), 8);
    // -2 is 0xFFFE in two's complement, stored as FE FF, and 32767 is 0x7FFF, stored as FF 7F.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 44, bytes.end()),
              (std::vector<unsigned char>{0, 0, 1, 0, 0xFE, 0xFF, 0xFF, 0x7F}));
}

} // namespace
} // namespace palisade
