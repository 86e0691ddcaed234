#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;

// On the camera's object: turns the pointer into a world point, puts the crosshair there
// and, when a shot is fired, turns the player's aiming object toward it.
class PointAndShoot final : public Component {
public:
    static inline Ref<PointAndShoot> instance;

    ObjectRef crosshairs;
    ObjectRef player;

    void MakeInstance();
    void moveMouse();
    void ShootScreenButton();

    // The last aim point, in world coordinates.
    Vec3 aimPoint() const { return target; }

    void awake() override;
    void start() override;
    static void describe(ClassBuilder<PointAndShoot>& c);

private:
    Vec3 target;
};

} // namespace palisade
