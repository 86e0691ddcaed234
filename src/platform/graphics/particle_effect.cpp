#include "platform/graphics/particle_effect.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

void ParticleEffect::describe(ClassBuilder<ParticleEffect>& c) {
    c.field("effect", &ParticleEffect::effect);
    c.field("playOnEnable", &ParticleEffect::playOnEnable);
    c.field("onPlay", &ParticleEffect::onPlay);
    c.op("Play", &ParticleEffect::play);
}

void ParticleEffect::play() {
    ++m_played;
    m_lastPlayed = world().time().now();
    // A bound call may change the scene; a copy keeps the walk safe.
    const std::vector<Binding> calls = onPlay;
    for (const Binding& b : calls) b.invoke();
}

void ParticleEffect::onEnable() {
    if (playOnEnable) play();
}

} // namespace palisade
