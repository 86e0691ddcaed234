#pragma once

// The game's own component classes and content, registered and loaded once for a whole
// test program.

#include "game/game_types.h"
#include "platform/content/content_library.h"
#include "platform/objects/type_registry.h"

namespace palisade::test {

inline const TypeRegistry& gameTypes() {
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerGameTypes(t);
        return t;
    }();
    return types;
}

inline const ContentLibrary& shippedContent() {
    static const ContentLibrary content(gameTypes(), PALISADE_TEST_CONTENT_DIR);
    return content;
}

} // namespace palisade::test
