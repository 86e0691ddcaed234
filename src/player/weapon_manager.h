#pragma once

#include <vector>

#include "core/game_enums.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class PlayerAnimations;
class PlayerArmController;
class WeaponController;
template <class T> class ClassBuilder;

// The player's weapon set: takes up the armoury's weapon, toggles between it and the first
// weapon, sets the arm pose and the weapon animation, and hands the player's attacks to the
// weapon in hand according to its fire mode.
class WeaponManager final : public Component {
public:
    std::vector<Ref<WeaponController>> total_Weapons;
    ObjectRef meleeDamagePoint;

    void SwitchWeapon();
    void Attack();
    void ResetAttack();
    void AllowCollisionDetection();
    void DenyCollisionDetection();

    WeaponController* currentWeapon() const { return current_Weapon.get(); }
    int currentWeaponIndex() const { return current_Weapon_Index; }
    TypeControlAttack currentTypeControl() const { return current_Type_Control; }

    void awake() override;
    void start() override;
    static void describe(ClassBuilder<WeaponManager>& c);

private:
    void LoadActiveWeapons();
    void ChangeWeapon(WeaponController& newWeapon);
    int armouryChoice() const;

    std::vector<Ref<WeaponController>> weapons_Unlocked;
    Ref<WeaponController> current_Weapon;
    int current_Weapon_Index = 0;
    TypeControlAttack current_Type_Control = TypeControlAttack::Click;
    std::vector<Ref<PlayerArmController>> armController;
    Ref<PlayerAnimations> playerAnim;
    bool isShooting = false;
};

} // namespace palisade
