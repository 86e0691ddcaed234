#pragma once

#include "units/suicide_bomber.h"

namespace palisade {

// The red bomber: set off by a blue coat, the enemy fence, a blue blast, or a shot.
class RedCoatSuicideController final : public SuicideBomber {
public:
    RedCoatSuicideController();
    static void describe(ClassBuilder<RedCoatSuicideController>& c);
};

} // namespace palisade
