#include "player/player_components.h"

#include "platform/type_registry.h"

namespace palisade {

void registerPlayerComponents(TypeRegistry&) {}

} // namespace palisade
