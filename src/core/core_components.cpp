#include "core/core_components.h"

#include "core/deactivate_fx.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/rewarded_ad_manager.h"
#include "platform/objects/type_registry.h"

namespace palisade {

void registerCoreComponents(TypeRegistry& types) {
    types.add<GameManager>("GameManager");
    types.add<GameplayController>("GameplayController");
    types.add<RewardedAdManager>("RewardedAdManager");
    types.add<DeactivateFX>("DeactivateFX");
}

} // namespace palisade
