#pragma once

namespace palisade {

class TypeRegistry;

// Registers the run-wide game components: the progress store and, as they come, the level's.
void registerCoreComponents(TypeRegistry& types);

} // namespace palisade
