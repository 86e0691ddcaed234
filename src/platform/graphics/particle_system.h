#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/particle_emitter_def.h"
#include "platform/math.h"
#include "platform/time/random.h"

namespace palisade {

class ContentLibrary;
class ParticleEffect;
class World;

// The short-lived sparks, smoke and splinters of the battle: purely for the eye, so they are
// simulated by the window front end and never by headless runs. A ParticleEffect played
// since the last sync starts its emitter where the effect's object stands.
class ParticleSystem {
public:
    static constexpr std::size_t kMaxParticles = 2048; // beyond this new particles are dropped

    struct Particle {
        std::string_view sprite; // names the emitter's sprite, which lives as long as the system
        Vec2 position, velocity;
        float age = 0, life = 1, size = 1, sizeStart = 1, sizeEnd = 1, angle = 0, spin = 0, gravity = 0;
        Color color, colorStart, colorEnd;
    };

    ParticleSystem(const ContentLibrary& content, std::uint64_t seed);

    void sync(const World& world);
    // Starts `effect`'s emitter at `at` (for code and tests; sync does this for played effects).
    void emit(const std::string& effect, Vec2 at);
    void update(float dt);
    const std::vector<Particle>& particles() const { return m_particles; }

private:
    struct Running {
        const EmitterDef* settings;
        Vec2 at;
        float left;
        float owed;
    };
    void spawn(const EmitterDef& s, Vec2 at);

    std::map<std::string, EmitterDef, std::less<>> m_emitters;
    std::map<const ParticleEffect*, int> m_seen;
    std::vector<Running> m_running;
    std::vector<Particle> m_particles;
    Random m_random;
};

} // namespace palisade
