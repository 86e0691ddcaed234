#pragma once

namespace palisade {

class TypeRegistry;

// Registers the main menu, the armoury, the challenges and the outside links.
void registerMenuComponents(TypeRegistry& types);

} // namespace palisade
