/*
 * Polls the weapon set above this object in the hierarchy late in each frame and brings the
 * reloading notice and the weapon picture into line with it. Nothing has to report a switch or a
 * reload, and a value is written only when it differs from the one shown.
 */
#include "player/held_weapon_display.h"

#include <vector>

#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "player/weapon_controller.h"
#include "player/weapon_manager.h"

namespace palisade {

void HeldWeaponDisplay::describe(ClassBuilder<HeldWeaponDisplay>& c) {
    c.runsWhileFrozen();
    c.field("reloadingNotice", &HeldWeaponDisplay::reloadingNotice)
        .field("icon", &HeldWeaponDisplay::icon)
        .field("icons", &HeldWeaponDisplay::icons)
        .field("arm", &HeldWeaponDisplay::arm);
    c.op("HideHeldWeapon", &HeldWeaponDisplay::HideHeldWeapon).op("ShowHeldWeapon", &HeldWeaponDisplay::ShowHeldWeapon);
}

void HeldWeaponDisplay::HideHeldWeapon() { drawArm(false); }

void HeldWeaponDisplay::ShowHeldWeapon() { drawArm(true); }

// Switches renderers rather than the arm object itself, because disabling a weapon would run its
// onDisable and end a reload under way.
void HeldWeaponDisplay::drawArm(bool drawn) {
    GameObject* limb = arm.get();
    if (!limb) return;
    static std::vector<SpriteRenderer*> renderers; // the game runs on one thread
    renderers.clear();
    limb->getComponentsInChildren(renderers, true);
    for (SpriteRenderer* r : renderers)
        if (r->enabled() != drawn) r->setEnabled(drawn);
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
    // The index picks the icon, so icons must follow the order of the weapon set. With 3 icons,
    // index 3 leaves the last picture standing.
    if (!picture || index < 0 || index >= static_cast<int>(icons.size())) return;
    const SpriteName& wanted = icons[static_cast<std::size_t>(index)];
    if (!(picture->sprite == wanted)) picture->sprite = wanted;
}

} // namespace palisade
