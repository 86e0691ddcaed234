#pragma once

#include <string>
#include <vector>

#include "platform/input/latched_input.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Button;
class World;

// Input assembled from window events: keys, the pointer (the mouse, or the first finger on a
// touch screen) and the on-screen elements it presses. A press that begins on a UI button
// belongs to that button and never reaches the battlefield; one that begins on a virtual
// button ("Shoot", "Ammo") is that button's press, and the pointer counts as held while it
// lasts. Button clicks are delivered in the input phase of the next frame.
class EventInput final : public LatchedInput {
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

private:
    GameObject* hitTest(Vec2 canvas) const;

    World* m_world;
    std::vector<Ref<Button>> m_clicks;
    Ref<Button> m_captured;
    std::string m_virtual; // the virtual button the current press began on
    bool m_pressing = false;
};

} // namespace palisade
