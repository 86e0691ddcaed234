#pragma once

#include "platform/objects/component.h"
#include "platform/physics/layer_mask.h"

namespace palisade {

template <class T> class ClassBuilder;

// A point that strikes what it reaches: while it is on, every frame, what it finds within
// `radius` on `collisionLayer` takes `damage`. The bayonet and the soldiers' blows share this
// and differ in what they choose to strike, which each says in its own update.
class DamagePoint : public Component {
public:
    LayerMask collisionLayer;
    float radius;
    int damage = 3;

    static void describe(ClassBuilder<DamagePoint>& c);

protected:
    explicit DamagePoint(float defaultRadius) : radius(defaultRadius) {}
    // The first hit volume the circle reaches on the mask's layers, or null.
    GameObject* reached() const;
};

} // namespace palisade
