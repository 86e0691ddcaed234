/*
 * Publishes the panel's two operations by name, so that they can be called by name.
 */
#include "menu/panel_switch.h"

#include "platform/objects/class_builder.h"
#include "platform/objects/game_object.h"

namespace palisade {

void PanelSwitch::describe(ClassBuilder<PanelSwitch>& c) {
    c.op("Show", &PanelSwitch::Show);
    c.op("Hide", &PanelSwitch::Hide);
}

} // namespace palisade
