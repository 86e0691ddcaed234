/*
 * Makes the core components and the tags known to the type registry. Components are added under a
 * text name with their class as template argument, and the tags come straight from TagManager's
 * strings.
 */
#include "core/core_components.h"

#include "core/battle_tutorial.h"
#include "core/briefing.h"
#include "core/cooldown_clock.h"
#include "core/deactivate_fx.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/hud_caption.h"
#include "core/pause_key.h"
#include "core/rewarded_ad_manager.h"
#include "core/speed_button.h"
#include "core/tag_manager.h"
#include "core/troop_price.h"
#include "platform/objects/type_registry.h"

namespace palisade {

void registerCoreComponents(TypeRegistry& types) {
    // The quoted name is separate from the C++ class name, so renaming a class does not change the
    // name it is registered under.
    types.add<GameManager>("GameManager");
    types.add<GameplayController>("GameplayController");
    types.add<RewardedAdManager>("RewardedAdManager");
    types.add<DeactivateFX>("DeactivateFX");
    types.add<BattleTutorial>("BattleTutorial");
    types.add<SpeedButton>("SpeedButton");
    types.add<PauseKey>("PauseKey");
    types.add<TroopPrice>("TroopPrice");
    types.add<CooldownClock>("CooldownClock");
    types.add<HudCaption>("HudCaption");
    types.add<Briefing>("Briefing");
    // The list holds pointers, so the strings are not copied on the way. Registration and lookups
    // share the same TagManager constants: BattleTutorial counts objects by BULLET_TAG, for
    // instance, and GameManager finds the player by PLAYER_TAG.
    for (const std::string* tag :
         {&TagManager::PLAYER_TAG, &TagManager::ENEMY_TAG, &TagManager::PLAYER_HEALTH_TAG, &TagManager::BACKGROUND_TAG,
          &TagManager::BULLET_TAG, &TagManager::ENEMY_FENCE, &TagManager::TEAM_TAG, &TagManager::FENCE_TAG,
          &TagManager::ROCKET_MISSILE_TAG, &TagManager::RedEx, &TagManager::BlueEx, &TagManager::FIRE_BULLET_TAG,
          &TagManager::ZOMBIE_HEALTH_TAG, &TagManager::MELEE_WEAPON_TAG, &TagManager::COIN_TAG})
        types.addTag(*tag);
}

} // namespace palisade
