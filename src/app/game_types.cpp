/*
 * Fills one registry with the component types of the engine, the core game and the sound code.
 */
#include "app/game_types.h"

#include "audio/audio_components.h"
#include "core/core_components.h"
#include "platform/engine_components.h"

namespace palisade {

void registerGameTypes(TypeRegistry& types) {
    registerEngineComponents(types);
    registerCoreComponents(types);
    registerAudioComponents(types);
}

} // namespace palisade
