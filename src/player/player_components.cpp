/*
 * Makes the player's components known to the type registry, each under a string name. A new
 * component of this group needs both its include and a line in the function below.
 */
#include "player/player_components.h"

#include "platform/objects/type_registry.h"
#include "player/button_controller.h"
#include "player/cross_hair_bounds.h"
#include "player/gun_weapon_controller.h"
#include "player/held_weapon_display.h"
#include "player/melee_weapon_controller.h"
#include "player/melee_weapon_damage.h"
#include "player/player_animations.h"
#include "player/player_arm_controller.h"
#include "player/player_health.h"
#include "player/player_input_controller.h"
#include "player/player_walk_bounds.h"
#include "player/point_and_shoot.h"
#include "player/weapon_manager.h"

namespace palisade {

// The names are spelled exactly as the classes are, down to the small first letter of
// buttonController. WeaponController has no entry of its own: the gun and melee kinds are added,
// and each takes in the base through its describe().
void registerPlayerComponents(TypeRegistry& types) {
    types.add<PlayerInputController>("PlayerInputController");
    types.add<PointAndShoot>("PointAndShoot");
    types.add<CrossHairBounds>("CrossHairBounds");
    types.add<PlayerWalkBounds>("PlayerWalkBounds");
    types.add<PlayerAnimations>("PlayerAnimations");
    types.add<PlayerArmController>("PlayerArmController");
    types.add<PlayerHealth>("PlayerHealth");
    types.add<WeaponManager>("WeaponManager");
    types.add<GunWeaponController>("GunWeaponController");
    types.add<MeleeWeaponController>("MeleeWeaponController");
    types.add<MeleeWeaponDamage>("MeleeWeaponDamage");
    types.add<buttonController>("buttonController");
    types.add<HeldWeaponDisplay>("HeldWeaponDisplay");
}

} // namespace palisade
