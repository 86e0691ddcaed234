#include "player/held_weapon_display.h"

#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"

namespace palisade {

void HeldWeaponDisplay::describe(ClassBuilder<HeldWeaponDisplay>& c) {
    c.field("reloadingNotice", &HeldWeaponDisplay::reloadingNotice)
        .field("icon", &HeldWeaponDisplay::icon)
        .field("icons", &HeldWeaponDisplay::icons);
}

void HeldWeaponDisplay::lateUpdate() {
    const WeaponManager* weapons = gameObject().getComponentInParent<WeaponManager>();
    const WeaponController* held = weapons ? weapons->currentWeapon() : nullptr;
    if (GameObject* notice = reloadingNotice.get()) {
        const bool reloading = held && held->isReloading();
        if (notice->activeSelf() != reloading) notice->setActive(reloading);
    }
    Image* picture = icon.get();
    const int index = weapons ? weapons->currentWeaponIndex() : -1;
    if (!picture || index < 0 || index >= static_cast<int>(icons.size())) return;
    const SpriteName& wanted = icons[static_cast<std::size_t>(index)];
    if (!(picture->sprite == wanted)) picture->sprite = wanted;
}

} // namespace palisade
