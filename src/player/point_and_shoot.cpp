#include "player/point_and_shoot.h"

#include <cmath>

#include "platform/graphics/camera.h"
#include "platform/input/input_source.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/services/system_shell.h"
#include "platform/time/game_time.h"

namespace palisade {

void PointAndShoot::describe(ClassBuilder<PointAndShoot>& c) {
    c.runsWhileFrozen(); // the cursor comes back while time stands still
    c.field("crosshairs", &PointAndShoot::crosshairs).field("player", &PointAndShoot::player);
    c.op("MakeInstance", &PointAndShoot::MakeInstance)
        .op("moveMouse", &PointAndShoot::moveMouse)
        .op("ShootScreenButton", &PointAndShoot::ShootScreenButton);
}

void PointAndShoot::awake() { MakeInstance(); }

void PointAndShoot::MakeInstance() { registerFirstInScene(instance, *this); }

void PointAndShoot::start() { world().shell().setCursorVisible(false); }

// The crosshair stands for the pointer only while the battle plays. While time stands still a
// panel is up (the pause, a battle's end), and a mouse player must see the pointer to press
// its buttons; so also on whatever screen follows the battle.
void PointAndShoot::update() {
    const bool wanted = world().time().timeScale() <= 0.0f;
    if (wanted == m_cursorShown) return;
    m_cursorShown = wanted;
    world().shell().setCursorVisible(wanted);
}

void PointAndShoot::onDestroy() { world().shell().setCursorVisible(true); }

void PointAndShoot::moveMouse() {
    // The camera must be on this same object; without one, target and the crosshair keep their
    // last values.
    const Camera* camera = gameObject().getComponent<Camera>();
    if (!camera) return;
    const Vec2 pointer = world().input().pointerPosition();
    target = camera->screenToWorldPoint({pointer.x, pointer.y, gameObject().position().z});
    if (GameObject* cross = crosshairs.get()) cross->setPosition({target.x, target.y, 0.0f});
}

// The turn uses the pointer's own world point, even where the crosshair is clamped later.
void PointAndShoot::ShootScreenButton() {
    moveMouse();
    GameObject* aim = player.get();
    if (!aim) return;
    // The angle runs from the player to the target: an offset of (3, 3) gives 45 degrees, and (-3,
    // 0) gives 180.
    const Vec3 d = target - aim->position();
    aim->setRotation(std::atan2(d.y, d.x) * kRadToDeg);
}

} // namespace palisade
