#pragma once

#include <set>
#include <string>

#include "platform/input/latched_input.h"

namespace palisade {

// Input driven by code: tests and the bot say what happens, and the next frame sees it.
// Presses and releases asked for between two frames become that frame's edges.
class ScriptedInput final : public LatchedInput {
public:
    void pressKey(int keyCode) { m_keys.press(keyCode); }
    void setPointer(Vec2 position) { m_pointer = position; }
    void setPointerHeld(bool held) { m_pointerHeld = held; }
    void pressButton(const std::string& name);
    void releaseButton(const std::string& name);
    // Press and release in one go: down this frame, up the next.
    void tapButton(const std::string& name);

    void beginFrame() override;

private:
    std::set<std::string> m_tapRelease;
};

} // namespace palisade
