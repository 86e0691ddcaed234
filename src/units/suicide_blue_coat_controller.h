#pragma once

#include "units/suicide_bomber.h"

namespace palisade {

// The blue bomber: set off by the player, a red coat, the player's fence, a red blast, or a shot.
// One that goes off on what it went for counts nothing; one brought down short of it by a
// shot or a red blast is a kill like any blue coat's, and pays its coins.
class suicideBlueCoatController final : public SuicideBomber {
public:
    suicideBlueCoatController();
    static void describe(ClassBuilder<suicideBlueCoatController>& c);

protected:
    void leaveTheField(bool broughtDown) override;
};

} // namespace palisade
