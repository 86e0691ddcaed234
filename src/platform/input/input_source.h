#pragma once

#include <string_view>

#include "platform/math.h"

namespace palisade {

// What the player did this frame. Edges (went down, was released) last exactly one frame;
// the engine latches them at the start of every frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void beginFrame() = 0;
    // A keyboard key went down this frame (key codes are lower-case ASCII for letters: Q is 113).
    virtual bool keyDown(int keyCode) const = 0;
    // Pointer button held this frame (0 is the main button, or a finger touching).
    virtual bool pointerHeld(int button) const = 0;
    // Pointer position in screen pixels of the reference canvas, origin at the bottom left.
    virtual Vec2 pointerPosition() const = 0;
    // A named on-screen button went down / was released this frame, or is held.
    virtual bool virtualButtonDown(std::string_view name) const = 0;
    virtual bool virtualButtonUp(std::string_view name) const = 0;
    virtual bool virtualButtonHeld(std::string_view name) const = 0;
};

} // namespace palisade
