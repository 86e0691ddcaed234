#pragma once

#include <functional>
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
// lasts. A shown panel takes every press inside it: a press there reaches only the buttons
// drawn on the panel, and a press of a virtual button held or released over a panel is
// dropped, not fired. Button clicks are delivered in the input phase of the next frame.
class EventInput final : public LatchedInput {
public:
    explicit EventInput(World* world = nullptr) : m_world(world) {}
    void setWorld(World* world) { m_world = world; }
    // Something drawn over the whole canvas (the video card) while `shown` says so: it takes
    // every press and key, and the game behind it sees none.
    void setCover(std::function<bool()> shown) { m_cover = std::move(shown); }

    void keyPressed(int keyCode);
    // Pointer positions are canvas pixels, origin bottom left (see EventInput users for mapping).
    void pointerPressed(Vec2 canvas);
    void pointerMoved(Vec2 canvas);
    void pointerReleased(Vec2 canvas);
    // Forgets presses in progress (the window lost focus, or the scene changed under them).
    void cancelPointer();

    void beginFrame() override;

private:
    // The topmost button, virtual button or panel under the point.
    GameObject* hitTest(Vec2 canvas) const;
    bool onPanel(Vec2 canvas) const;
    bool covered() const { return m_cover && m_cover(); }

    World* m_world;
    std::function<bool()> m_cover;
    std::vector<Ref<Button>> m_clicks;
    Ref<Button> m_captured;
    std::string m_virtual; // the virtual button the current press began on
    bool m_pressing = false;
};

} // namespace palisade
