#pragma once

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;

// On the camera's object: turns the pointer into a world point, puts the crosshair there
// and, when a shot is fired, turns the player's aiming object toward it. The system cursor is
// hidden while the battle plays, and shown while time stands still and once the battle is left.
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
    void update() override;
    void onDestroy() override;
    static void describe(ClassBuilder<PointAndShoot>& c);

private:
    Vec3 target;
    bool m_cursorShown = false;
};

} // namespace palisade
