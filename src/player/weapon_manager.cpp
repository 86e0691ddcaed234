/*
 * Holds the player's weapon set and puts one weapon of it in hand. awake copies the set and reads
 * the armoury's index; start collects the arms, brings the index into range and takes up the
 * weapon. Both start and SwitchWeapon go through ChangeWeapon, which records the weapon and its
 * fire mode, and Attack uses those two to decide whether a call reaches the weapon.
 */
#include "player/weapon_manager.h"

#include "core/game_manager.h"
#include "platform/objects/class_builder.h"
#include "player/player_animations.h"
#include "player/player_arm_controller.h"
#include "player/weapon_controller.h"

namespace palisade {

void WeaponManager::describe(ClassBuilder<WeaponManager>& c) {
    c.field("total_Weapons", &WeaponManager::total_Weapons).field("meleeDamagePoint", &WeaponManager::meleeDamagePoint);
    c.op("SwitchWeapon", &WeaponManager::SwitchWeapon)
        .op("Attack", &WeaponManager::Attack)
        .op("ResetAttack", &WeaponManager::ResetAttack)
        .op("AllowCollisionDetection", &WeaponManager::AllowCollisionDetection)
        .op("DenyCollisionDetection", &WeaponManager::DenyCollisionDetection);
}

// Read afresh on each call; without a GameManager it gives 0, the first weapon. The index is not
// range-checked here, so callers must do it.
int WeaponManager::armouryChoice() const {
    const GameManager* progress = GameManager::instance.get();
    return progress ? progress->currentWeapon : 0;
}

void WeaponManager::awake() {
    playerAnim = Ref<PlayerAnimations>(gameObject().getComponent<PlayerAnimations>());
    LoadActiveWeapons();
    current_Weapon_Index = armouryChoice();
}

void WeaponManager::LoadActiveWeapons() {
    for (const Ref<WeaponController>& weapon : total_Weapons) weapons_Unlocked.push_back(weapon);
}

void WeaponManager::start() {
    std::vector<PlayerArmController*> arms;
    // ChangeWeapon poses the arms through armController, so the list must be filled before the
    // first weapon is taken up.
    gameObject().getComponentsInChildren(arms, false);
    for (PlayerArmController* arm : arms) armController.emplace_back(arm);
    // A choice the set has no weapon for falls back to the first, as a switch would.
    if (current_Weapon_Index < 0 || current_Weapon_Index >= static_cast<int>(weapons_Unlocked.size()))
        current_Weapon_Index = 0;
    if (weapons_Unlocked.empty()) return;
    WeaponController* weapon = weapons_Unlocked[static_cast<std::size_t>(current_Weapon_Index)].get();
    if (!weapon) return;
    ChangeWeapon(*weapon);
    if (PlayerAnimations* anim = playerAnim.get())
        anim->SwitchWeaponAnimation(static_cast<int>(weapon->defaultConfing.typeWeapon));
}

// Toggles between the armoury's weapon and the first one; with the first chosen it stays.
void WeaponManager::SwitchWeapon() {
    const int choice = armouryChoice();
    int i = current_Weapon_Index;
    // With choice 2, index 2 goes to 0 and 0 goes to 2. With choice 5 and three weapons, 0 goes to
    // 5 and the range check brings it back to 0.
    if (i == choice) i = 0;
    else if (i == 0) i = choice;
    if (i < 0 || i >= static_cast<int>(weapons_Unlocked.size())) i = 0;
    current_Weapon_Index = i;
    if (weapons_Unlocked.empty()) return;
    WeaponController* weapon = weapons_Unlocked[static_cast<std::size_t>(i)].get();
    if (!weapon) return;
    if (PlayerAnimations* anim = playerAnim.get())
        anim->SwitchWeaponAnimation(static_cast<int>(weapon->defaultConfing.typeWeapon));
    ChangeWeapon(*weapon);
}

void WeaponManager::ChangeWeapon(WeaponController& newWeapon) {
    // Switching the old weapon off ends its reload and lets the player fire again. It comes before
    // the switch-on so that a weapon replaced by itself ends up on.
    if (WeaponController* old = current_Weapon.get()) old->gameObject().setActive(false);
    current_Weapon = Ref<WeaponController>(&newWeapon);
    current_Type_Control = newWeapon.defaultConfing.typeControl;
    newWeapon.gameObject().setActive(true);
    const bool twoHands = newWeapon.defaultConfing.typeWeapon == TypeWeapon::TwoHand;
    for (const Ref<PlayerArmController>& ref : armController) {
        PlayerArmController* arm = ref.get();
        if (!arm) continue;
        if (twoHands) arm->ChangeToTwoHand();
        else arm->ChangeToOneHand();
    }
}

void WeaponManager::Attack() {
    WeaponController* weapon = current_Weapon.get();
    if (!weapon) return;
    if (current_Type_Control == TypeControlAttack::Click) {
        // Further calls are dropped until ResetAttack; the latch is set even when CallAttack
        // refuses the shot.
        if (isShooting) return;
        weapon->CallAttack();
        isShooting = true;
    } else if (current_Type_Control == TypeControlAttack::Hold) {
        // The weapon's fire rate sets the pace: with fireRate 0.5 and a shot at 10.0 s, a call at
        // 10.3 s does nothing.
        weapon->CallAttack();
    }
}

void WeaponManager::ResetAttack() { isShooting = false; }

void WeaponManager::AllowCollisionDetection() {
    if (GameObject* point = meleeDamagePoint.get()) point->setActive(true);
}

void WeaponManager::DenyCollisionDetection() {
    if (GameObject* point = meleeDamagePoint.get()) point->setActive(false);
}

} // namespace palisade
