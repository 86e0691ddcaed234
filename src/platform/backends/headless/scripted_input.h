#pragma once

#include <set>
#include <string>

#include "platform/input_source.h"

namespace palisade {

// Input driven by code: tests and the bot say what happens, and the next frame sees it.
// Presses and releases asked for between two frames become that frame's edges.
class ScriptedInput final : public InputSource {
public:
    void pressKey(int keyCode) { m_keysNext.insert(keyCode); }
    void setPointer(Vec2 position) { m_pointer = position; }
    void setPointerHeld(bool held) { m_pointerHeld = held; }
    void pressButton(const std::string& name);
    void releaseButton(const std::string& name);
    // Press and release in one go: down this frame, up the next.
    void tapButton(const std::string& name);

    void beginFrame() override;
    bool keyDown(int keyCode) const override { return m_keys.count(keyCode) > 0; }
    bool pointerHeld(int button) const override { return button == 0 && m_pointerHeld; }
    Vec2 pointerPosition() const override { return m_pointer; }
    bool virtualButtonDown(std::string_view name) const override { return m_down.count(std::string(name)) > 0; }
    bool virtualButtonUp(std::string_view name) const override { return m_up.count(std::string(name)) > 0; }
    bool virtualButtonHeld(std::string_view name) const override { return m_held.count(std::string(name)) > 0; }

private:
    std::set<int> m_keysNext, m_keys;
    std::set<std::string> m_downNext, m_upNext, m_tapRelease;
    std::set<std::string> m_down, m_up, m_held;
    Vec2 m_pointer;
    bool m_pointerHeld = false;
};

} // namespace palisade
