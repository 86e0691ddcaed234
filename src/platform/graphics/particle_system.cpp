/*
 * Simulates the particles of played effects. The constructor parses the emitters up front, sync
 * compares play counts to find effects played since it last looked and emits them, and update pays
 * out running streams, then ages, moves and blends the particles. Bursts and streams both go
 * through spawn, so the cap on live particles sits there.
 */
#include "platform/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/content_library.h"
#include "platform/graphics/particle_effect.h"
#include "platform/objects/world.h"

namespace palisade {

// Throws ContentError for a bad emitter or an unknown sprite, so m_emitters holds checked entries.
// It must stay unchanged afterwards, because Running and Particle point into it.
ParticleSystem::ParticleSystem(const ContentLibrary& content, std::uint64_t seed) : m_random(seed) {
    for (const auto& [name, params] : content.effects()) {
        EmitterDef s = parseEmitter(params, content.effectFile(name), "/" + name);
        if (!content.hasSprite(s.sprite))
            throw ContentError(content.effectFile(name), "/" + name + "/sprite",
                               "expected a sprite from content/sprites, found \"" + s.sprite + "\"");
        m_emitters.emplace(name, std::move(s));
    }
    m_particles.reserve(kMaxParticles);
}

void ParticleSystem::sync(const World& world) {
    for (const GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        const ParticleEffect* effect = o->getComponent<ParticleEffect>();
        if (!effect) continue;
        // A new entry starts at 0, so plays made before the first sync count. Several plays
        // between two syncs start the emitter once.
        int& seen = m_seen[effect];
        if (effect->timesPlayed() > seen) emit(effect->effect.name, xy(o->position()));
        seen = effect->timesPlayed();
    }
    // Effects of destroyed objects would pile up otherwise; a fresh map each scene is enough.
    if (m_seen.size() > 4096) m_seen.clear();
}

void ParticleSystem::emit(const std::string& effect, Vec2 at) {
    auto it = m_emitters.find(effect);
    if (it == m_emitters.end()) return;
    const EmitterDef& s = it->second;
    for (int i = 0; i < s.burst; ++i) spawn(s, at);
    if (s.rate > 0.0f && s.duration > 0.0f) m_running.push_back(Running{&s, at, s.duration, 0.0f});
}

void ParticleSystem::spawn(const EmitterDef& s, Vec2 at) {
    if (m_particles.size() >= kMaxParticles) return;
    Particle p;
    p.sprite = s.sprite;
    const float place = m_random.range(0.0f, 360.0f) * kDegToRad;
    // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius,
    // whose circle is a quarter of the area.
    const float reach = s.radius * std::sqrt(m_random.range(0.0f, 1.0f));
    p.position = {at.x + std::cos(place) * reach, at.y + std::sin(place) * reach};
    const float angle = m_random.range(s.angle.low, s.angle.high) * kDegToRad;
    const float speed = m_random.range(s.speed.low, s.speed.high);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = std::max(0.01f, m_random.range(s.lifetime.low, s.lifetime.high));
    p.sizeStart = p.size = m_random.range(s.size.low, s.size.high);
    p.sizeEnd = p.sizeStart * s.sizeEnd;
    p.spin = m_random.range(s.spin.low, s.spin.high);
    p.gravity = s.gravity;
    p.colorStart = p.color = s.color;
    p.colorEnd = s.colorEnd;
    m_particles.push_back(std::move(p));
}

void ParticleSystem::update(float dt) {
    for (Running& r : m_running) {
        // Fractions of a particle carry over: rate 20 with dt 0.025 owes 0.5, so one appears every
        // second update. The min keeps a stream's last step from paying for time beyond its end.
        r.owed += r.settings->rate * std::min(dt, r.left);
        r.left -= dt;
        while (r.owed >= 1.0f) {
            spawn(*r.settings, r.at);
            r.owed -= 1.0f;
        }
    }
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(), [](const Running& r) { return r.left <= 0.0f; }),
                    m_running.end());
    // Particles spawned just above are stepped too, by the full dt.
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y -= p.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        p.size = p.sizeStart + (p.sizeEnd - p.sizeStart) * t;
        p.color = Color{
            p.colorStart.r + (p.colorEnd.r - p.colorStart.r) * t, p.colorStart.g + (p.colorEnd.g - p.colorStart.g) * t,
            p.colorStart.b + (p.colorEnd.b - p.colorStart.b) * t, p.colorStart.a + (p.colorEnd.a - p.colorStart.a) * t};
    }
    // Runs after the step, so particles whose life ended in this update are gone before
    // particles() is read again.
    m_particles.erase(
        std::remove_if(m_particles.begin(), m_particles.end(), [](const Particle& p) { return p.age >= p.life; }),
        m_particles.end());
}

} // namespace palisade
