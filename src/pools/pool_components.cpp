/*
 * Adds the shot, burst and pool component classes to a TypeRegistry, each under a string equal to
 * its class name, down to the small first letter of enemyBulletController.
 */
#include "pools/pool_components.h"

#include "platform/objects/type_registry.h"
#include "pools/enemy_smartpool.h"
#include "pools/shell_burst.h"
#include "pools/shot_damage.h"
#include "pools/smart_pool.h"
#include "units/bullet_controller.h"
#include "units/enemy_bullet_controller.h"

namespace palisade {

void registerPoolComponents(TypeRegistry& types) {
    types.add<BulletController>("BulletController");
    types.add<enemyBulletController>("enemyBulletController");
    types.add<EnemySmartpool>("EnemySmartpool");
    types.add<SmartPool>("SmartPool");
    types.add<ShotDamage>("ShotDamage");
    types.add<ShellBurst>("ShellBurst");
}

} // namespace palisade
