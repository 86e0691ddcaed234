/*
 * Gathers one snapshot of a running game: read asks the engine, the gameplay controller and the
 * store in turn, hudNumber takes a figure from a HUD label, and buttonsOnScreen turns the UI draw
 * list into JSON, with describe naming what a press does. A missing label or controller gives a
 * default rather than an error, so a snapshot can be taken outside a battle too.
 */
#include "app/page_status.h"

#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gameplay_controller.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/ui.h"
#include "platform/objects/binding.h"
#include "platform/objects/component_type.h"
#include "platform/objects/world.h"
#include "platform/store/key_value_store.h"
#include "player/weapon_controller.h"

namespace palisade {

namespace {

constexpr int kMissions = 32;

int hudNumber(const World& world, const char* label) {
    const GameObject* o = world.find(label);
    const Text* text = o ? o->getComponent<Text>() : nullptr;
    if (!text || text->text.empty()) return -1;
    char* end = nullptr;
    const long value = std::strtol(text->text.c_str(), &end, 10);
    // When it finds no number, strtol leaves end at the start of the text, which gives -1;
    // anything after the number is ignored, so "12/30" reads as 12.
    return end == text->text.c_str() ? -1 : static_cast<int>(value);
}

// An unset binding gives an empty string, which the caller still lists, so "does" keeps one entry
// for each binding.
std::string describe(const Binding& binding) {
    if (!binding.component || !binding.operation) return {};
    std::string what = binding.component->name() + "." + binding.operation->name;
    const GameObject* target = binding.target.get();
    if (const SceneLoader* loader = target ? target->getComponent<SceneLoader>() : nullptr)
        if (binding.component->name() == "SceneLoader") what += ":" + std::to_string(loader->buildIndex);
    return what;
}

std::string buttonsOnScreen(const World& world) {
    std::vector<GameObject*> ui;
    collectUiDrawOrder(world, ui);
    nlohmann::json list = nlohmann::json::array();
    for (const GameObject* o : ui) {
        const Button* button = o->getComponent<Button>();
        if (!button || !button->interactable) continue;
        nlohmann::json does = nlohmann::json::array();
        for (const Binding& b : button->onClick) does.push_back(describe(b));
        const CanvasRect r = canvasRectOf(*o);
        list.push_back({{"name", o->name()}, {"does", does}, {"rect", {r.x, r.y, r.w, r.h}}});
    }
    return list.dump();
}

} // namespace

PageStatus PageStatus::read(Engine& engine, KeyValueStore& store) {
    PageStatus status;
    status.scene = engine.scenes().active().buildIndex;
    status.magazine = hudNumber(engine.world(), WeaponController::kMagazineLabel);
    const GameplayController* level = GameplayController::instance.get();
    // The controller shows its end panels from awake until start (so that look-ups find the
    // labels on them): only a started battle can be won.
    status.victory = level && level->started() && level->VictoryPanel && level->VictoryPanel->activeInHierarchy();
    // The cast drops the remainder: 12.39 seconds gives 123, so the field changes only at whole
    // tenths.
    status.gameTenths = static_cast<long long>(engine.world().time().now() * 10.0);
    // The keys run from "lvl1completed" to "lvl32completed", so the count starts at 1.
    for (int n = 1; n <= kMissions; ++n)
        if (store.getInt("lvl" + std::to_string(n) + "completed") > 0) ++status.missionsWon;
    status.buttons = buttonsOnScreen(engine.world());
    return status;
}

} // namespace palisade
