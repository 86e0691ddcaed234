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

#include <memory>
#include <vector>

#include "platform/sound/sound_synth.h"

namespace palisade::synth {

struct SongParts;

// A "song" entry read and checked in full, every note and pattern, without rendering a sample.
class SongScore {
public:
    // Throws ContentError for any bad setting, note or pattern, naming the file and the JSON
    // pointer of the bar at fault.
    explicit SongScore(const Settings& entry);
    ~SongScore();
    SongScore(SongScore&&) noexcept;
    SongScore& operator=(SongScore&&) noexcept;
    // The notes and strokes as read, for the render.
    const SongParts& parts() const { return *m_parts; }

private:
    std::unique_ptr<SongParts> m_parts;
};

} // namespace palisade::synth
