#pragma once

#include "units/suicide_bomber.h"

namespace palisade {

// The blue bomber: set off by the player, a red coat, the player's fence, a red blast, or a shot.
class suicideBlueCoatController final : public SuicideBomber {
public:
    suicideBlueCoatController();
    static void describe(ClassBuilder<suicideBlueCoatController>& c);
};

} // namespace palisade
