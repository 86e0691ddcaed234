/*
 * On an Esc press, searches the drawn UI objects for a BackKey to call.
 */
#include "menu/escape_key.h"

#include <vector>

#include "menu/back_key.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/input/input_source.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"

namespace palisade {

void EscapeKey::update() {
    if (!world().input().keyDown(kEscape)) return;
    std::vector<GameObject*> drawn;
    collectUiDrawOrder(world(), drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        BackKey* key = (*it)->getComponent<BackKey>();
        // A disabled BackKey is passed over, so the press falls to the next one beneath.
        if (key && key->enabled()) {
            key->back();
            // Leaves at once, as the call may have changed the objects listed in drawn.
            return;
        }
    }
}

} // namespace palisade
