#include "core/core_components.h"

#include "core/game_manager.h"
#include "platform/type_registry.h"

namespace palisade {

void registerCoreComponents(TypeRegistry& types) { types.add<GameManager>("GameManager"); }

} // namespace palisade
