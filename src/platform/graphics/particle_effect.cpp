#include "platform/particle_effect.h"

#include "platform/class_builder.h"
#include "platform/game_time.h"
#include "platform/world.h"

namespace palisade {

void ParticleEffect::describe(ClassBuilder<ParticleEffect>& c) {
    c.field("effect", &ParticleEffect::effect);
    c.field("playOnEnable", &ParticleEffect::playOnEnable);
    c.op("Play", &ParticleEffect::play);
}

void ParticleEffect::play() {
    ++m_played;
    m_lastPlayed = world().time().now();
}

void ParticleEffect::onEnable() {
    if (playOnEnable) play();
}

} // namespace palisade
