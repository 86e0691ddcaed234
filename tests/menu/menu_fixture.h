#pragma once

// The menu tests' own helpers; the menu itself is test::MenuGame (menu_game.h).

#include <map>
#include <string>

#include "platform/store/memory_store.h"

namespace palisade::menu_test {

// A store with the given keys set.
MemoryStore storeWith(const std::map<std::string, int>& keys);

} // namespace palisade::menu_test
