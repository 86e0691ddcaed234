#pragma once

#include <string>
#include <vector>

#include "platform/graphics/sprite_name.h"
#include "platform/objects/binding.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// A named emitter from content/effects (bursts and short streams); plays where its object is.
// Each play also calls `onPlay` in order: the set-up hangs the sound of a burst there.
class ParticleEffect final : public Component {
public:
    EffectName effect;
    bool playOnEnable = false;
    std::vector<Binding> onPlay;

    void play();
    int timesPlayed() const { return m_played; }
    double lastPlayed() const { return m_lastPlayed; }

    void onEnable() override;
    static void describe(ClassBuilder<ParticleEffect>& c);

private:
    int m_played = 0;
    double m_lastPlayed = -1.0;
};

} // namespace palisade
