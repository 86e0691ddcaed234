#pragma once

#include <string>
#include <vector>

#include "platform/button_edges.h"
#include "platform/input_source.h"
#include "platform/object_ref.h"

namespace palisade {

class Button;
class World;

// Input assembled from window events: keys, the pointer (the mouse, or the first finger on a
// touch screen) and the on-screen elements it presses. A press that begins on a UI button
// belongs to that button and never reaches the battlefield; one that begins on a virtual
// button ("Shoot", "Ammo") is that button's press, and the pointer counts as held while it
// lasts. Button clicks are delivered in the input phase of the next frame.
class EventInput final : public InputSource {
public:
    explicit EventInput(World* world = nullptr) : m_world(world) {}
    void setWorld(World* world) { m_world = world; }

    void keyPressed(int keyCode);
    // Pointer positions are canvas pixels, origin bottom left (see EventInput users for mapping).
    void pointerPressed(Vec2 canvas);
    void pointerMoved(Vec2 canvas);
    void pointerReleased(Vec2 canvas);
    // Forgets presses in progress (the window lost focus, or the scene changed under them).
    void cancelPointer();

    void beginFrame() override;
    bool keyDown(int keyCode) const override { return m_keys.down(keyCode); }
    bool pointerHeld(int button) const override { return button == 0 && m_pointerHeld; }
    Vec2 pointerPosition() const override { return m_pointer; }
    bool virtualButtonDown(std::string_view name) const override { return m_buttons.down(name); }
    bool virtualButtonUp(std::string_view name) const override { return m_buttons.up(name); }
    bool virtualButtonHeld(std::string_view name) const override { return m_buttons.held(name); }

private:
    GameObject* hitTest(Vec2 canvas) const;

    World* m_world;
    KeyEdges m_keys;
    ButtonEdges m_buttons;
    std::vector<Ref<Button>> m_clicks;
    Ref<Button> m_captured;
    std::string m_virtual; // the virtual button the current press began on
    Vec2 m_pointer;
    bool m_pressing = false;
    bool m_pointerHeld = false;
};

} // namespace palisade
