#pragma once

#include <optional>

namespace palisade {

// Puts the armoury weapon `--weapon` names in hand for this run, in place of the one the store
// chose; nothing when none was named. Called once the main menu, which holds the progress, is
// loaded and before the battle starts, in a window as headless.
void holdWeaponForTheRun(std::optional<int> weapon);

} // namespace palisade
