#include "units/unit_components.h"

#include "platform/objects/type_registry.h"
#include "units/enemy_fence_health.h"
#include "units/fence_health.h"
#include "units/set_state_smb.h"
#include "units/sm_zombie_dead.h"
#include "units/team_controller.h"
#include "units/team_movement.h"
#include "units/zombie_animation.h"
#include "units/zombie_controller.h"
#include "units/zombie_damage.h"
#include "units/zombie_movement.h"

namespace palisade {

void registerUnitComponents(TypeRegistry& types) {
    types.add<FenceHealth>("FenceHealth");
    types.add<EnemyFenceHealth>("EnemyFenceHealth");
    types.add<ZombieController>("ZombieController");
    types.add<ZombieAnimation>("ZombieAnimation");
    types.add<ZombieDamage>("ZombieDamage");
    types.add<ZombieMovement>("ZombieMovement");
    types.add<SMZombieDead>("SMZombieDead");
    types.add<SetStateSMB>("SetStateSMB");
    types.add<TeamController>("TeamController");
    types.add<TeamMovement>("TeamMovement");
}

} // namespace palisade
