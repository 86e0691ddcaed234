#include "platform/input/event_input.h"

#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/ui.h"
#include "platform/objects/world.h"

namespace palisade {

void EventInput::keyPressed(int keyCode) {
    if (!covered()) m_keys.press(keyCode);
}

GameObject* EventInput::hitTest(Vec2 p) const {
    if (!m_world) return nullptr;
    std::vector<GameObject*> order;
    collectUiDrawOrder(*m_world, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        const Button* button = o->getComponent<Button>();
        const VirtualButton* virtualButton = o->getComponent<VirtualButton>();
        const Panel* panel = o->getComponent<Panel>();
        if (!(button && button->enabled() && button->interactable) && !(virtualButton && virtualButton->enabled()) &&
            !(panel && panel->enabled()))
            continue;
        if (canvasRectOf(*o).contains(p)) return o;
    }
    return nullptr;
}

bool EventInput::onPanel(Vec2 p) const {
    if (!m_world) return false;
    std::vector<GameObject*> order;
    collectUiDrawOrder(*m_world, order);
    for (const GameObject* o : order) {
        const Panel* panel = o->getComponent<Panel>();
        if (panel && panel->enabled() && canvasRectOf(*o).contains(p)) return true;
    }
    return false;
}

void EventInput::pointerPressed(Vec2 p) {
    m_pointer = p;
    if (m_pressing) return;
    m_pressing = true;
    if (covered()) return;
    GameObject* hit = hitTest(p);
    if (Button* button = hit ? hit->getComponent<Button>() : nullptr) {
        m_captured = Ref<Button>(button);
        button->setPressed(true);
        return;
    }
    if (const VirtualButton* v = hit ? hit->getComponent<VirtualButton>() : nullptr) {
        m_virtual = v->buttonName;
        m_buttons.press(m_virtual);
    } else if (hit) {
        return; // a panel: the press is its own
    }
    m_pointerHeld = true;
}

void EventInput::pointerMoved(Vec2 p) { m_pointer = p; }

void EventInput::pointerReleased(Vec2 p) {
    m_pointer = p;
    if (!m_pressing) return;
    m_pressing = false;
    if (Button* button = m_captured.get()) {
        button->setPressed(false);
        // Still the topmost thing there: a panel that opened meanwhile takes the release.
        if (!covered() && hitTest(p) == &button->gameObject()) m_clicks.push_back(m_captured);
    }
    m_captured = {};
    if (!m_virtual.empty()) {
        // A panel shown while the press was held (a battle's end) keeps it from firing.
        if (covered() || onPanel(p)) m_buttons.forget(m_virtual);
        else m_buttons.release(m_virtual);
        m_virtual.clear();
    }
    m_pointerHeld = false;
}

void EventInput::cancelPointer() {
    if (Button* button = m_captured.get()) button->setPressed(false);
    m_captured = {};
    if (!m_virtual.empty()) m_buttons.forget(m_virtual);
    m_virtual.clear();
    m_pressing = false;
    m_pointerHeld = false;
}

void EventInput::beginFrame() {
    // A panel that opens under a held press (a battle's end) takes it over: the hold ends
    // there, and its release will fire nothing.
    if (!m_virtual.empty() && (covered() || onPanel(m_pointer))) {
        m_buttons.forget(m_virtual);
        m_virtual.clear();
        m_pointerHeld = false;
    }
    latchEdges();
    // Clicks run here, in the frame's input phase, like every other input.
    std::vector<Ref<Button>> clicks;
    clicks.swap(m_clicks);
    for (const Ref<Button>& b : clicks)
        if (Button* button = b.get()) button->click();
}

} // namespace palisade
