/*
 * Overrides the live GameManager's current weapon without saving; lacking either, it does nothing.
 */
#include "game/weapon_for_the_run.h"

#include "core/game_manager.h"

namespace palisade {

void holdWeaponForTheRun(std::optional<int> weapon) {
    if (GameManager* progress = GameManager::instance.get(); progress && weapon) progress->currentWeapon = *weapon;
}

} // namespace palisade
