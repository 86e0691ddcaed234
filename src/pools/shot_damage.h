#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/physics/layer_mask.h"

namespace palisade {

template <class T> class ClassBuilder;

// What makes a soldier's shot hurt: each frame the ball looks along the whole way it flew
// since the frame before, so even a ball faster than a man is wide cannot pass through him.
// The first hit volume or fence it finds on `collisionLayer` takes `damage`, and the ball is
// spent.
class ShotDamage final : public Component {
public:
    int damage = 2;
    LayerMask collisionLayer;
    float radius = 0.1f;

    void onEnable() override;
    void update() override;
    static void describe(ClassBuilder<ShotDamage>& c);

private:
    // Hurts what owns the volume hit; false when it belongs to nothing this shot can hurt.
    bool hurt(GameObject& hit) const;

    Vec2 m_from;
};

} // namespace palisade
