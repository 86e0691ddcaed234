#include "menu/menu_components.h"

#include "platform/type_registry.h"

namespace palisade {

void registerMenuComponents(TypeRegistry&) {}

} // namespace palisade
