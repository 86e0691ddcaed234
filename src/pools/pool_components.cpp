#include "pools/pool_components.h"

#include "platform/type_registry.h"

namespace palisade {

void registerPoolComponents(TypeRegistry&) {}

} // namespace palisade
