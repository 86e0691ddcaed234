#pragma once

#include <set>
#include <string>

#include "platform/button_edges.h"
#include "platform/input_source.h"

namespace palisade {

// Input driven by code: tests and the bot say what happens, and the next frame sees it.
// Presses and releases asked for between two frames become that frame's edges.
class ScriptedInput final : public InputSource {
public:
    void pressKey(int keyCode) { m_keys.press(keyCode); }
    void setPointer(Vec2 position) { m_pointer = position; }
    void setPointerHeld(bool held) { m_pointerHeld = held; }
    void pressButton(const std::string& name);
    void releaseButton(const std::string& name);
    // Press and release in one go: down this frame, up the next.
    void tapButton(const std::string& name);

    void beginFrame() override;
    bool keyDown(int keyCode) const override { return m_keys.down(keyCode); }
    bool pointerHeld(int button) const override { return button == 0 && m_pointerHeld; }
    Vec2 pointerPosition() const override { return m_pointer; }
    bool virtualButtonDown(std::string_view name) const override { return m_buttons.down(name); }
    bool virtualButtonUp(std::string_view name) const override { return m_buttons.up(name); }
    bool virtualButtonHeld(std::string_view name) const override { return m_buttons.held(name); }

private:
    KeyEdges m_keys;
    ButtonEdges m_buttons;
    std::set<std::string> m_tapRelease;
    Vec2 m_pointer;
    bool m_pointerHeld = false;
};

} // namespace palisade
