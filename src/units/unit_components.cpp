/*
 * Pairs each concrete unit, fence and animation-state class with the name it is registered under.
 * Shared bases have no entry: FootSoldier and RangedUnit have pure virtual methods and
 * SuicideBomber a protected constructor, so none can be built on its own. Their fields and
 * operations come in through the inherit call in a derived class's describe, as in TeamController.
 */
#include "units/unit_components.h"

#include "platform/objects/type_registry.h"
#include "units/armoured_glitc_preventer.h"
#include "units/blue_armoured_glitch_preventer.h"
#include "units/blue_gatling_controller.h"
#include "units/delayed_rise.h"
#include "units/enemy_fence_health.h"
#include "units/enemy_shooting_controller.h"
#include "units/exploison_damage.h"
#include "units/fence_health.h"
#include "units/red_coat_explosive_damage.h"
#include "units/red_coat_suicide_controller.h"
#include "units/red_gatling_controller.h"
#include "units/red_sniper_controller.h"
#include "units/set_state_smb.h"
#include "units/sm_zombie_dead.h"
#include "units/suicide_blue_coat_controller.h"
#include "units/team_controller.h"
#include "units/team_movement.h"
#include "units/zombie_animation.h"
#include "units/zombie_controller.h"
#include "units/zombie_damage.h"
#include "units/zombie_movement.h"
#include "units/zombie_spawner.h"

namespace palisade {

void registerUnitComponents(TypeRegistry& types) {
    types.add<FenceHealth>("FenceHealth");
    types.add<EnemyFenceHealth>("EnemyFenceHealth");
    types.add<ZombieController>("ZombieController");
    types.add<ZombieAnimation>("ZombieAnimation");
    types.add<ZombieDamage>("ZombieDamage");
    types.add<ZombieMovement>("ZombieMovement");
    // This and SetStateSMB derive from StateBehaviour, not Component, yet register through the
    // same call.
    types.add<SMZombieDead>("SMZombieDead");
    types.add<SetStateSMB>("SetStateSMB");
    types.add<TeamController>("TeamController");
    types.add<TeamMovement>("TeamMovement");
    types.add<EnemyShootingController>("EnemyShootingController");
    types.add<BlueGatlingController>("BlueGatlingController");
    types.add<BlueArmouredGlitchPreventer>("BlueArmouredGlitchPreventer");
    types.add<RedSniperController>("RedSniperController");
    types.add<RedGatlingController>("RedGatlingController");
    types.add<ArmouredGlitcPreventer>("ArmouredGlitcPreventer");
    // The string repeats the class name letter for letter, lower-case start included, as
    // exploisonDamage does below; renaming the class alone leaves the registered name as it was.
    types.add<suicideBlueCoatController>("suicideBlueCoatController");
    types.add<RedCoatSuicideController>("RedCoatSuicideController");
    types.add<exploisonDamage>("exploisonDamage");
    types.add<RedCoatExplosiveDamage>("RedCoatExplosiveDamage");
    types.add<ZombieSpawner>("ZombieSpawner");
    types.add<DelayedRise>("DelayedRise");
}

} // namespace palisade
