#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace palisade {

// The audio source a sound is played on. Names repeat (every battle has its own "Music"), so the
// output tells sources apart by `id`, which no other source of the run shares; the name is for
// records and messages.
struct SoundSource {
    std::uint64_t id = 0;
    std::string_view name;
};

// Where sound goes. Each audio source of the game is a channel group of its own; a one-shot is
// layered over whatever that source is already playing, and lasts no longer than its source.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays `clip` once on `source` at `volume` (the source's own volume times the cue's scale),
    // placed at `pan` between the left (-1) and the right (1) speaker.
    virtual void playOneShot(SoundSource source, std::string_view clip, float volume, float volumeScale, float pan) = 0;
    // The source with this id is gone (switched off, or destroyed with its scene): whatever it
    // plays stops at once, and a sound still being made for it never starts.
    virtual void stopSource(std::uint64_t source) = 0;
    // One volume over all sound, 0 to 1.
    virtual void setListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;
    // True when there is no sound device and nothing can be heard, whatever the volume.
    virtual bool silent() const { return false; }
};

} // namespace palisade
