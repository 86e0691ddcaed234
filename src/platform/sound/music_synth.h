#pragma once

// Songs from note data: a tempo and metre, named voices (melodic ones played on a blend of
// soft waves with vibrato and breath, drum ones that strike an effect recipe from a pattern),
// named sections of bars and a form that strings the sections together.
//
//   melody bar:  "D5:8 F#5:8 A5:4."  note name, accidental (# or b), octave, then the length as
//                 a fraction of a whole note (1, 2, 3, 4, 6, 8, 12, 16, 24, 32; a dot adds half);
//                 "r:4" is a rest. The lengths must fill the bar exactly.
//   drum bar:    "B.s.S.rr"  one step per character, spread evenly over the bar; "." rests,
//                 every other character is one of the voice's hits. Spaces only group.

#include <vector>

#include "platform/sound/sound_synth.h"

namespace palisade::synth {

// Renders a "song" entry into an unnormalised mix. Throws ContentError for any bad setting,
// note or pattern, naming the file and the JSON pointer of the bar at fault.
std::vector<float> renderSong(const Settings& entry);
// Reads a "song" entry as renderSong() does, refusing the same faults, without rendering it.
void checkSong(const Settings& entry);

} // namespace palisade::synth
