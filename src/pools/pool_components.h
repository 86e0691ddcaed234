#pragma once

namespace palisade {

class TypeRegistry;

// Registers the shots and the two pools: the allied pool and the enemy spawn director.
void registerPoolComponents(TypeRegistry& types);

} // namespace palisade
