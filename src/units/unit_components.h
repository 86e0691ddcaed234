#pragma once

namespace palisade {

class TypeRegistry;

// Registers the battlefield's units and fences.
void registerUnitComponents(TypeRegistry& types);

} // namespace palisade
