#pragma once

#include <string>
#include <string_view>

namespace palisade {

// Where sound goes. Each audio source of the game is a channel group of its own, named by
// the source; a one-shot is layered over whatever that source is already playing.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays `clip` once on `source` at `volume` (the source's own volume times the cue's scale),
    // placed at `pan` between the left (-1) and the right (1) speaker.
    virtual void playOneShot(std::string_view source, std::string_view clip, float volume, float volumeScale,
                             float pan) = 0;
    // One volume over all sound, 0 to 1.
    virtual void setListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;
    // True when there is no sound device and nothing can be heard, whatever the volume.
    virtual bool silent() const { return false; }
};

} // namespace palisade
