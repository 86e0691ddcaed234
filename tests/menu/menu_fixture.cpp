/*
 * Builds an in-memory store by writing each map entry as an integer.
 */
#include "menu/menu_fixture.h"

namespace palisade::menu_test {

MemoryStore storeWith(const std::map<std::string, int>& keys) {
    MemoryStore store;
    for (const auto& [key, value] : keys) store.setInt(key, value);
    return store;
}

} // namespace palisade::menu_test
