#pragma once

// A particle emitter as content/effects writes it: a burst of particles at once and/or a
// stream for a while, each particle drawn with one atlas sprite. Units are world units,
// seconds and degrees; every [low, high] pair is drawn uniformly per particle and may be
// written as one number when both ends are equal.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/graphics/color.h"

namespace palisade {

struct FloatRange {
    float low = 0.0f, high = 0.0f;
};

struct EmitterDef {
    std::string sprite; // an atlas sprite name
    int burst = 0; // particles made at once when the effect plays
    float rate = 0.0f; // particles per second after that ...
    float duration = 0.0f; // ... for this many seconds
    FloatRange lifetime{1.0f, 1.0f}; // seconds
    FloatRange speed{0.0f, 0.0f}; // world units per second
    FloatRange angle{0.0f, 360.0f}; // direction of travel; 0 is +x, 90 straight up
    float gravity = 0.0f; // world units per second squared, pulling down; negative lifts (smoke)
    float radius = 0.0f; // particles start anywhere in this disc around the effect
    FloatRange size{1.0f, 1.0f}; // multiples of the sprite's own pixel size
    float sizeEnd = 1.0f; // size at the end of a life, as a multiple of the start size
    Color color; // tint at birth ...
    Color colorEnd; // ... blended to this by the end of the life
    FloatRange spin{0.0f, 0.0f}; // degrees per second

    // Particles one play makes in all.
    int total() const;
};

// Reads one content/effects entry; throws ContentError naming `file` and the JSON pointer
// (under `pointer`) of any bad value or unknown key.
EmitterDef parseEmitter(const nlohmann::json& entry, const std::string& file, const std::string& pointer);

} // namespace palisade
