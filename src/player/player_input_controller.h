#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class PlayerAnimations;
class WeaponManager;
template <class T> class ClassBuilder;

// Reads the player's input once a frame: Q switches weapons, dragging moves the crosshair,
// releasing "Shoot" aims and fires (holding it keeps a hold-to-fire weapon firing), and
// pressing "Ammo" stabs with the bayonet.
class PlayerInputController final : public Component {
public:
    static constexpr int kSwitchKey = 113; // Q

    // Off while the weapon reloads: a release still aims but does not fire.
    bool canShoot = true;

    void CanShoot();
    void CantShoot();
    // Pointer presses on the UI reach the component and change nothing.
    void OnPointerDown();

    void awake() override;
    void update() override;
    static void describe(ClassBuilder<PlayerInputController>& c);

private:
    void fireOnRelease();
    void fireWhileHeld();

    Ref<WeaponManager> weaponManager;
    Ref<PlayerAnimations> playerAnim;
    bool isHoldAttack = false;
};

} // namespace palisade
