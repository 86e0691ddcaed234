/*
 * Boots the shipped content in a headless game and lets a test press, call and read its main menu.
 * The constructor boots and runs one frame before a test touches anything; after that the helpers
 * look their target up on each call, so no object found earlier is kept.
 */
#include "menu/menu_fixture.h"

#include <gtest/gtest.h>

#include "platform/graphics/ui.h"
#include "platform/objects/component_type.h"
#include "platform/objects/world.h"
#include "shipped_content.h"

namespace palisade::menu_test {

MenuGame::MenuGame(MemoryStore& store) : m_game(std::make_unique<HeadlessGame>(test::shippedContent(), store, 1)) {
    m_game->boot(0);
    m_game->runFrames(1);
}

MainMenuController& MenuGame::menu() const {
    MainMenuController* m = m_game->world().findObjectOfType<MainMenuController>();
    if (!m) throw std::runtime_error("no main menu in the scene");
    return *m;
}

// ASSERT_NE returns from this function only, so an unknown operation fails the test while the
// caller's next lines still run.
void MenuGame::call(const std::string& operation) {
    MainMenuController& m = menu();
    const OperationInfo* op = m.type()->operation(operation);
    ASSERT_NE(op, nullptr) << operation;
    op->call(m, OpArg{});
}

bool MenuGame::click(const std::string& name) {
    GameObject* o = world().find(name);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
}

bool MenuGame::shown(const std::string& name) const {
    // An object pending destruction is passed over, so another one of the same name can answer.
    for (GameObject* o : m_game->world().objects())
        if (o->name() == name && !o->isPendingDestroy()) return o->activeSelf();
    return false;
}

std::string MenuGame::textOf(const std::string& name) const {
    GameObject* o = m_game->world().find(name);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : std::string("<none>");
}

int MenuGame::activeScene() { return m_game->engine().scenes().active().buildIndex; }

MemoryStore storeWith(const std::map<std::string, int>& keys) {
    MemoryStore store;
    for (const auto& [key, value] : keys) store.setInt(key, value);
    return store;
}

} // namespace palisade::menu_test
