#pragma once

namespace palisade {

class TypeRegistry;

// Registers the engine's own component classes (colliders, animator, renderers, UI, audio).
void registerEngineComponents(TypeRegistry& types);

} // namespace palisade
