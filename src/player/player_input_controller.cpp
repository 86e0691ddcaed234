#include "player/player_input_controller.h"

#include "core/game_enums.h"
#include "platform/input/input_source.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "player/player_animations.h"
#include "player/point_and_shoot.h"
#include "player/weapon_manager.h"

namespace palisade {

namespace {
constexpr const char* kShootButton = "Shoot";
constexpr const char* kStabButton = "Ammo";
} // namespace

void PlayerInputController::describe(ClassBuilder<PlayerInputController>& c) {
    c.op("CanShoot", &PlayerInputController::CanShoot)
        .op("CantShoot", &PlayerInputController::CantShoot)
        .op("OnPointerDown", &PlayerInputController::OnPointerDown);
}

void PlayerInputController::awake() {
    weaponManager = Ref<WeaponManager>(gameObject().getComponent<WeaponManager>());
    playerAnim = Ref<PlayerAnimations>(gameObject().getComponent<PlayerAnimations>());
    canShoot = true;
}

void PlayerInputController::CanShoot() { canShoot = true; }
void PlayerInputController::CantShoot() { canShoot = false; }
void PlayerInputController::OnPointerDown() {}

// The order is what the player feels: a switch lands before a shot of the same frame, and
// the aim turns before the shot leaves. While time stands still (a pause, the tutorial, a
// battle's end) the engine holds this hook like every other that plays the battle: no aim,
// no switch, no shot, whatever the pointer does.
void PlayerInputController::update() {
    const InputSource& in = world().input();
    WeaponManager* weapons = weaponManager.get();
    if (in.keyDown(kSwitchKey) && weapons) weapons->SwitchWeapon();

    // A finger on the bayonet button holds the pointer too; it is not aiming, and dragging
    // the crosshair under that button would hide it.
    const bool released = in.virtualButtonUp(kShootButton);
    if (in.pointerHeld(0) && !released && !in.virtualButtonHeld(kStabButton))
        if (PointAndShoot* aim = PointAndShoot::instance.get()) aim->moveMouse();

    if (released) {
        fireOnRelease();
    } else if (in.virtualButtonHeld(kShootButton) && weapons &&
               weapons->currentTypeControl() == TypeControlAttack::Hold) {
        fireWhileHeld();
    } else {
        if (weapons) weapons->ResetAttack();
        isHoldAttack = false;
    }

    if (in.virtualButtonDown(kStabButton))
        if (PlayerAnimations* anim = playerAnim.get()) anim->PlayerStab();
}

void PlayerInputController::fireOnRelease() {
    isHoldAttack = true;
    if (PointAndShoot* aim = PointAndShoot::instance.get()) aim->ShootScreenButton();
    if (isHoldAttack && canShoot)
        if (WeaponManager* weapons = weaponManager.get()) weapons->Attack();
}

// A hold-to-fire weapon keeps turning and firing for as long as "Shoot" is held; its fire
// rate alone spaces the shots.
void PlayerInputController::fireWhileHeld() {
    isHoldAttack = true;
    if (PointAndShoot* aim = PointAndShoot::instance.get()) aim->ShootScreenButton();
    if (canShoot)
        if (WeaponManager* weapons = weaponManager.get()) weapons->Attack();
}

} // namespace palisade
