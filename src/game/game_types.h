#pragma once

namespace palisade {

class TypeRegistry;

// Every component class that content may name: the engine's and the game's.
void registerGameTypes(TypeRegistry& types);

} // namespace palisade
