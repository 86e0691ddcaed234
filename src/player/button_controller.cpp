#include "player/button_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/singleton.h"
#include "platform/objects/class_builder.h"
#include "player/weapon_controller.h"

namespace palisade {

void buttonController::describe(ClassBuilder<buttonController>& c) { c.op("AddAmmo", &buttonController::AddAmmo); }

void buttonController::awake() { registerFirstInScene(instance, *this); }

// Recharges the weapon registered first, the armoury's, whichever is in hand; the sound
// plays even when the recharge is refused for lack of AP.
void buttonController::AddAmmo() {
    const GameManager* progress = GameManager::instance.get();
    if (progress && progress->currentWeapon == kGatlingChoice) return;
    if (WeaponController* weapon = WeaponController::instance.get()) weapon->RechargeAmmoButton();
    if (AudioManager* hub = AudioManager::instance.get()) hub->SpawnButtonSound();
}

} // namespace palisade
