#pragma once

// A song as its score reads it: every note and drum stroke placed in seconds, ready to be
// rendered. Shared by the score, which fills it, and the render, which plays it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/sound_synth.h"

namespace palisade::synth {

struct ToneWave {
    Wave wave;
    double duty, gain, octaveFactor;
};

struct Note {
    double start, length; // seconds
    int midi;
    bool onBeat;
};

struct MelodyVoice {
    std::vector<ToneWave> tone;
    double gain = 0.5, attack = 0.01, decay = 0.0, release = 0.06, articulation = 0.9;
    double vibratoRate = 5.0, vibratoDepth = 0.0, vibratoDelay = 0.1;
    double lowpass = 0.0, breath = 0.0, chiff = 0.0, accent = 0.0;
    int shift = 0; // semitones: the voice's octave and the song's transposition
    std::vector<Note> notes;
};

struct Hit {
    double gain = 1.0;
    int strokes = 1; // a roll strikes several times within its step
};

struct Strike {
    double start, step; // seconds
    char hit;
};

struct DrumVoice {
    std::optional<EffectRecipe> sound; // rendered with the song, not when it is read
    double gain = 0.5;
    std::map<char, Hit> hits;
    std::vector<Strike> strikes;
};

struct SongParts {
    std::uint32_t seed = 1;
    double barSeconds = 2.0;
    int bars = 0;
    // By name, so that the voices render in the same order every time.
    std::map<std::string, MelodyVoice> melodies;
    std::map<std::string, DrumVoice> drums;

    double seconds() const { return bars * barSeconds; }
};

} // namespace palisade::synth
