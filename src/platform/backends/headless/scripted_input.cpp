#include "platform/backends/headless/scripted_input.h"

namespace palisade {

void ScriptedInput::pressButton(const std::string& name) { m_buttons.press(name); }
void ScriptedInput::releaseButton(const std::string& name) { m_buttons.release(name); }

void ScriptedInput::tapButton(const std::string& name) {
    m_buttons.press(name);
    m_tapRelease.insert(name);
}

void ScriptedInput::beginFrame() {
    latchEdges();
    // A tap's release lands on the frame after its press.
    for (const auto& name : m_buttons.downs())
        if (m_tapRelease.erase(name)) m_buttons.release(name);
}

} // namespace palisade
