#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Lets animation events and bindings of the set-up play the sound hub's cues: each operation
// plays the cue of the same name on AudioManager::instance. The hub lives in another scene,
// so events and buttons reach it through this component on their own object.
class SoundCues final : public Component {
public:
    static void describe(ClassBuilder<SoundCues>& c);
};

} // namespace palisade
