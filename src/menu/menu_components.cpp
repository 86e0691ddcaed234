/*
 * Puts the menu's component types into the type registry, each under a string equal to its class
 * name. It is one flat list with no branches, so a single call adds them all.
 */
#include "menu/menu_components.h"

#include "menu/back_key.h"
#include "menu/escape_key.h"
#include "menu/external_button.h"
#include "menu/main_menu_controller.h"
#include "menu/map_briefing.h"
#include "menu/next_mission_marker.h"
#include "menu/panel_switch.h"
#include "menu/sprite_cycle.h"
#include "menu/ui_sway.h"
#include "platform/objects/type_registry.h"

namespace palisade {

void registerMenuComponents(TypeRegistry& types) {
    types.add<MainMenuController>("MainMenuController");
    // The name keeps the class's lower-case first letter.
    types.add<externalButton>("externalButton");
    types.add<PanelSwitch>("PanelSwitch");
    types.add<NextMissionMarker>("NextMissionMarker");
    types.add<MapBriefing>("MapBriefing");
    types.add<BackKey>("BackKey");
    types.add<EscapeKey>("EscapeKey");
    types.add<SpriteCycle>("SpriteCycle");
    types.add<UiSway>("UiSway");
}

} // namespace palisade
