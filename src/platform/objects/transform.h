#pragma once

#include "platform/math.h"

namespace palisade {

// Local placement of a game object relative to its parent: position, rotation about the
// axis out of the screen (degrees), and scale. A negative x scale mirrors the object.
struct Transform {
    Vec3 position;
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

// A 2D affine map with a separate depth: what a whole chain of transforms does to a point.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1; // column-major 2x2: x' = a*x + c*y + tx
    float tx = 0, ty = 0;
    float tz = 0, sz = 1;
    float rotation = 0; // sum of rotations along the chain, degrees

    static Affine of(const Transform& t) {
        const float r = t.rotation * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        Affine m;
        m.a = cs * t.scale.x;
        m.b = sn * t.scale.x;
        m.c = -sn * t.scale.y;
        m.d = cs * t.scale.y;
        m.tx = t.position.x;
        m.ty = t.position.y;
        m.tz = t.position.z;
        m.sz = t.scale.z;
        m.rotation = t.rotation;
        return m;
    }

    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }

    Affine then(const Affine& child) const {
        Affine m;
        m.a = a * child.a + c * child.b;
        m.b = b * child.a + d * child.b;
        m.c = a * child.c + c * child.d;
        m.d = b * child.c + d * child.d;
        Vec3 t = apply({child.tx, child.ty, child.tz});
        m.tx = t.x;
        m.ty = t.y;
        m.tz = t.z;
        m.sz = sz * child.sz;
        m.rotation = rotation + child.rotation;
        return m;
    }

    // Maps a world point back into this frame; degenerate (zero-scale) frames map to the origin.
    Vec3 inverseApply(Vec3 p) const {
        const float det = a * d - b * c;
        if (det == 0.0f || sz == 0.0f) return {};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, (p.z - tz) / sz};
    }
};

} // namespace palisade
