#include "menu/menu_components.h"

#include "platform/objects/type_registry.h"

namespace palisade {

void registerMenuComponents(TypeRegistry&) {}

} // namespace palisade
