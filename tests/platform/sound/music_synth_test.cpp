/*
 * Renders small JSON songs with synthesizeSound and measures the resulting samples for pitch,
 * timing and length. Most tests start from the same valid song and vary its bars or a single
 * setting. Songs from the content directory are rendered too and compared with the length their
 * own bars and tempo give. Faulty songs must raise a ContentError whose text begins with the file
 * and the JSON pointer of the bad value.
 */
#include "platform/sound/music_synth.h"

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/sound/sound_recipe.h"
#include "platform/sound/sound_synth.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>

namespace palisade {
namespace {

namespace fs = std::filesystem;

// A song with one plain sine voice, so pitch and timing can be read straight off the samples.
nlohmann::json sineSong(const std::string& bars, double tempo = 120, int beatsPerBar = 4) {
    nlohmann::json song = nlohmann::json::parse(R"({"kind": "song",
        "voices": {"tone": {"type": "melody", "tone": [{"wave": "sine"}], "attack": 0.005, "release": 0.01, "articulation": 1},
                   "drum": {"type": "drum", "sound": {"layers": [{"source": "noise", "length": 0.05}]}, "hits": {"x": {}}}},
        "form": ["A"]})");
    song["tempo"] = tempo;
    song["beatsPerBar"] = beatsPerBar;
    // The bars arrive as JSON text for a list with one object per bar, which maps voice names to
    // notes or hits. A voice left out of a bar is silent there.
    song["sections"]["A"] = nlohmann::json::parse(bars);
    return song;
}

// Gives the time in seconds of the first sample louder than 100, or -1 if the clip stays below
// that.
double firstSoundAt(const PcmClip& clip) {
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        if (std::abs(clip.samples[i]) > 100) return static_cast<double>(i) / clip.sampleRate;
    return -1;
}

// A sine crosses zero upwards once per cycle, so the crossings divided by the window's length give
// hertz. The window must lie inside a clip at 44100 samples per second, as neither the rate nor
// the bounds are checked.
double frequencyBetween(const PcmClip& clip, double from, double to) {
    int rising = 0;
    for (auto i = static_cast<std::size_t>(from * 44100); i + 1 < static_cast<std::size_t>(to * 44100); ++i)
        rising += clip.samples[i] < 0 && clip.samples[i + 1] >= 0;
    return rising / (to - from);
}

TEST(MusicSynth, NotesSoundAtTheirPitchAndPlace) {
    struct Case {
        const char* note;
        double hz;
    };
    // The cases cover a natural, a sharp and a flat.
    for (const Case& c : {Case{"A4", 440.0}, Case{"C4", 261.63}, Case{"F#5", 739.99}, Case{"Bb3", 233.08}}) {
        SCOPED_TRACE(c.note);
        // Two silent bars and two beats of rest at 120 put the note five seconds in.
        const PcmClip clip =
            synthesizeSound(sineSong(R"([{}, {}, {"tone": "r:2 )" + std::string(c.note) + R"(:2"}])"), "f", "/s");
        EXPECT_NEAR(firstSoundAt(clip), 5.0, 0.002);
        // The half note sounds from 5 to 6 seconds, so this window avoids its attack and release.
        // Over 0.8 seconds one crossing more or less shifts the result by 1.25 Hz, which the
        // tolerance allows for.
        EXPECT_NEAR(frequencyBetween(clip, 5.1, 5.9), c.hz, 2.5);
    }
}

TEST(MusicSynth, SongsLastTheirBarsAtTheirTempo) {
    // 3 bars of 3/4 at 90: 6 s; then the catalogue's songs, counted from their own bars.
    const PcmClip waltz = synthesizeSound(
        sineSong(R"([{"tone": "G4:2."}, {"drum": "x.x"}, {"tone": "E4:8 F4:8 G4:4 r:4", "drum": "..x"}])", 90, 3), "f",
        "/s");
    EXPECT_NEAR(waltz.seconds(), 6.0, 0.06);

    for (const auto& item : fs::directory_iterator(fs::path(PALISADE_TEST_CONTENT_DIR) / "sounds")) {
        const nlohmann::json doc = readJsonFile(item.path(), item.path().string());
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const nlohmann::json& song = it.value();
            // Entries of other kinds may share the file and are passed over.
            if (song.value("kind", "") != "song") continue;
            SCOPED_TRACE(it.key());
            int bars = 0;
            // A section counts each time the form names it, so a repeated section adds its bars
            // again.
            for (const auto& section : song.at("form"))
                bars += static_cast<int>(song.at("sections").at(section.get<std::string>()).size());
            // For example, 8 bars of 4 beats at tempo 120 should last 16 seconds.
            const double expected = bars * song.value("beatsPerBar", 4) * 60.0 / song.at("tempo").get<double>();
            const double seconds = synthesizeSound(song, "f", "/" + it.key()).seconds();
            // The last notes and the echo may ring on a little past the final bar line.
            EXPECT_GE(seconds, expected - 0.001);
            EXPECT_LE(seconds, expected + 1.5);
        }
    }
}

TEST(MusicSynth, RollsStrikeSeveralTimesWithinTheirStep) {
    nlohmann::json song = sineSong(R"([{"drum": "r..."}])");
    // Each stroke lasts 20 ms and the next starts after 125 ms, which leaves far more silence than
    // the 10 ms that separates onsets below.
    song["voices"]["drum"] = nlohmann::json::parse(R"({"type": "drum",
        "sound": {"layers": [{"source": "sine", "pitch": 1000, "length": 0.02}]}, "hits": {"r": {"strokes": 4}}})");
    const PcmClip clip = synthesizeSound(song, "f", "/s");
    // One bar of 4/4 at 120 is 2 s; its first quarter holds four strokes 0.125 s apart.
    int onsets = 0;
    // Starting at a full quiet run lets a stroke on the very first sample count as an onset.
    std::size_t quietRun = 441; // an onset is a loud sample after 10 ms of silence
    for (std::int16_t s : clip.samples) {
        if (std::abs(s) < 50) {
            ++quietRun;
            continue;
        }
        // Samples between 50 and 1000 neither count nor end the silence. Within a stroke the
        // sine's zero crossings give only short quiet runs, which the next loud sample resets.
        onsets += quietRun >= 441 && std::abs(s) > 1000;
        if (std::abs(s) > 1000) quietRun = 0;
    }
    EXPECT_EQ(onsets, 4);
    EXPECT_NEAR(clip.seconds(), 2.0, 0.001);
}

// The pointer is where the error must be located, and expected is a fragment that must appear
// somewhere in its message.
struct BadSong {
    const char* what;
    const char* bars;
    const char* pointer;
    const char* expected;
};

TEST(MusicSynth, BadNotesAndPatternsNameTheBar) {
    // The length faults are sums of note values: a half and an eighth make 5/8 of a bar, and a
    // whole and an eighth make 9/8.
    const BadSong cases[] = {
        {"note that does not exist", R"([{"tone": "H4:4 C4:4 C4:2"}])", "/song/sections/A/0/tone", "\"H4:4\""},
        {"length that does not exist", R"([{"tone": "C4:5 C4:2"}])", "/song/sections/A/0/tone", "\"C4:5\""},
        {"missing octave", R"([{"tone": "C:1"}])", "/song/sections/A/0/tone", "\"C:1\""},
        {"bar not filled", R"([{"tone": "C4:2 D4:8"}])", "/song/sections/A/0/tone", "found 5/8"},
        {"bar overfilled", R"([{"tone": "C4:1 D4:8"}])", "/song/sections/A/0/tone", "found 9/8"},
        {"notes not a string", R"([{"tone": 42}])", "/song/sections/A/0/tone", "a string of notes"},
        {"unknown voice", R"([{"flute": "C4:1"}])", "/song/sections/A/0/flute", "a voice named under voices"},
        {"unknown hit", R"([{"drum": "x.y."}])", "/song/sections/A/0/drum", "found 'y'"},
        {"empty section", R"([])", "/song/sections/A", "non-empty list"},
    };
    for (const BadSong& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            synthesizeSound(sineSong(c.bars), "content/sounds/music.json", "/song");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with file, pointer and the word expected.
            EXPECT_EQ(message.rfind(std::string("content/sounds/music.json: ") + c.pointer + ": expected", 0), 0u)
                << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(MusicSynth, BadSongSettingsNameTheirPointer) {
    struct Case {
        const char* what;
        const char* key;
        nlohmann::json value;
        const char* pointer;
    };
    const Case cases[] = {
        {"form names no section", "form", nlohmann::json::array({"A", "B"}), "/song/form/1"},
        {"tempo not a number", "tempo", "fast", "/song/tempo"},
        {"beat note not a power of two", "beatNote", 3, "/song/beatNote"},
        {"voice of unknown type", "voices", nlohmann::json::parse(R"({"tone": {"type": "harp"}})"),
         "/song/voices/tone/type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json song = sineSong(R"([{"tone": "C4:1"}])");
        // One setting is replaced in a song that is otherwise valid, so the error can only come
        // from that setting.
        song[c.key] = c.value;
        try {
            synthesizeSound(song, "music.json", "/song");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("music.json: ") + c.pointer + ": expected", 0), 0u)
                << e.what();
        }
    }
}

} // namespace
} // namespace palisade
