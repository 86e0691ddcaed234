#include "units/unit_components.h"

#include "platform/type_registry.h"

namespace palisade {

void registerUnitComponents(TypeRegistry&) {}

} // namespace palisade
