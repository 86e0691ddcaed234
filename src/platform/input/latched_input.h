#pragma once

#include "platform/input/button_edges.h"
#include "platform/input/input_source.h"

namespace palisade {

// The part of an input that the game reads: key and button edges latched at the start of a
// frame, the pointer's position and whether it is held. Window and scripted input differ only
// in how they fill it.
class LatchedInput : public InputSource {
public:
    bool keyDown(int keyCode) const override { return m_keys.down(keyCode); }
    bool pointerHeld(int button) const override { return button == 0 && m_pointerHeld; }
    Vec2 pointerPosition() const override { return m_pointer; }
    bool virtualButtonDown(std::string_view name) const override { return m_buttons.down(name); }
    bool virtualButtonUp(std::string_view name) const override { return m_buttons.up(name); }
    bool virtualButtonHeld(std::string_view name) const override { return m_buttons.held(name); }

protected:
    void latchEdges() {
        m_keys.latch();
        m_buttons.latch();
    }

    KeyEdges m_keys;
    ButtonEdges m_buttons;
    Vec2 m_pointer;
    bool m_pointerHeld = false;
};

} // namespace palisade
