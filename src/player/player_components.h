#pragma once

namespace palisade {

class TypeRegistry;

// Registers the player's input, weapons and body.
void registerPlayerComponents(TypeRegistry& types);

} // namespace palisade
