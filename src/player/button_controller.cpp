/*
 * Runs a button that recharges the weapon in hand for AP. A press reaches the current weapon
 * through AddAmmo, while lateUpdate checks that weapon's price against the level's APscore and
 * refreshes label and look. Both ask weaponInHand afresh, so a weapon switch needs no notice here.
 */
#include "player/button_controller.h"

#include <string>

#include "audio/audio_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"

namespace palisade {

void buttonController::describe(ClassBuilder<buttonController>& c) {
    c.field("weapons", &buttonController::weapons)
        .field("face", &buttonController::face)
        .field("price", &buttonController::price)
        .field("dimmed", &buttonController::dimmed)
        .field("tooDear", &buttonController::tooDear);
    c.op("AddAmmo", &buttonController::AddAmmo);
}

void buttonController::awake() { registerFirstInScene(instance, *this); }

void buttonController::start() {
    // A reference already set wins; with no tagged player it stays empty and weaponInHand()
    // returns null.
    if (!weapons)
        if (GameObject* player = world().findWithTag(TagManager::PLAYER_TAG))
            weapons = Ref<WeaponManager>(player->getComponent<WeaponManager>());
    m_look.keepColours(face, price);
}

WeaponController* buttonController::weaponInHand() const {
    const WeaponManager* set = weapons.get();
    return set ? set->currentWeapon() : nullptr;
}

// The sound plays even when the recharge is refused for lack of AP.
void buttonController::AddAmmo() {
    if (WeaponController* weapon = weaponInHand()) weapon->RechargeAmmoButton();
    if (AudioManager* hub = AudioManager::instance.get()) hub->SpawnButtonSound();
}

// After the frame's updates, so a switch of weapon or a purchase shows on the same frame.
void buttonController::lateUpdate() {
    const WeaponController* weapon = weaponInHand();
    const GameplayController* level = GameplayController::instance.get();
    // Without both, the label, look and m_affordable keep their last values.
    if (!weapon || !level) return;
    const int cost = weapon->RechargePrice;
    // The text is rebuilt only when the price changes, and m_shownPrice moves only when a label
    // took it.
    if (Text* p = price.get(); p && cost != m_shownPrice) {
        p->setText(std::to_string(cost) + " AP");
        m_shownPrice = cost;
    }
    // An exact match is enough: at a price of 50, 50 AP passes and 49 does not.
    m_affordable = level->APscore >= cost;
    m_look.show(m_affordable, face, price, dimmed, tooDear);
}

} // namespace palisade
