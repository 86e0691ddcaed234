/*
 * Small value types for positions and directions, with the arithmetic that input, UI and moving
 * objects share. Everything is inline and returns new values, leaving the operands unchanged.
 */
#pragma once

#include <cmath>

namespace palisade {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 1.0f / 57.29578f;

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
// Exact comparison with no tolerance, so results that differ only by rounding are unequal.
inline bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
inline Vec2 xy(Vec3 v) { return {v.x, v.y}; }

// Moves `from` toward `to` by at most `maxStep`, landing exactly on `to` rather than passing it.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float dist = length(d);
    // The zero test also covers a negative step, where the first test fails and the division below
    // would be by zero.
    if (dist <= maxStep || dist == 0.0f) return to;
    // Scales the whole difference to length maxStep: from (0,0,0) to (3,4,0) with step 2, dist is
    // 5 and the result is (1.2,1.6,0).
    return from + d * (maxStep / dist);
}

} // namespace palisade
