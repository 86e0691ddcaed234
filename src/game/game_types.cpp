/*
 * Fills the type registry it is handed with the engine's components first and then the game's own,
 * one call per group; a new group needs its call added here.
 */
#include "game/game_types.h"

#include "audio/audio_components.h"
#include "core/core_components.h"
#include "menu/menu_components.h"
#include "platform/engine_components.h"
#include "player/player_components.h"
#include "pools/pool_components.h"
#include "units/unit_components.h"

namespace palisade {

void registerGameTypes(TypeRegistry& types) {
    registerEngineComponents(types);
    registerCoreComponents(types);
    registerAudioComponents(types);
    registerUnitComponents(types);
    registerPoolComponents(types);
    registerPlayerComponents(types);
    registerMenuComponents(types);
}

} // namespace palisade
