#include "platform/backends/headless/scripted_input.h"

namespace palisade {

void ScriptedInput::pressButton(const std::string& name) { m_downNext.insert(name); }
void ScriptedInput::releaseButton(const std::string& name) { m_upNext.insert(name); }

void ScriptedInput::tapButton(const std::string& name) {
    m_downNext.insert(name);
    m_tapRelease.insert(name);
}

void ScriptedInput::beginFrame() {
    m_keys.swap(m_keysNext);
    m_keysNext.clear();
    m_down.swap(m_downNext);
    m_downNext.clear();
    m_up.swap(m_upNext);
    m_upNext.clear();
    for (const auto& name : m_down) m_held.insert(name);
    for (const auto& name : m_up) m_held.erase(name);
    // A tap's release lands on the frame after its press.
    for (const auto& name : m_down)
        if (m_tapRelease.erase(name)) m_upNext.insert(name);
}

} // namespace palisade
