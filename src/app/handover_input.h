#pragma once

#include "platform/input/input_source.h"

namespace palisade {

// The controls of a watched bot game. While the bot has the battle, the battle reads the
// bot's hands; the window's own events still drive the UI buttons (pause, menu, restart),
// so whoever watches can stop it, and outside a battle the person has the game back.
class HandoverInput final : public InputSource {
public:
    HandoverInput(InputSource& person, InputSource& bot) : m_person(person), m_bot(bot) {}

    void setBotPlaying(bool playing) { m_botPlaying = playing; }
    bool botPlaying() const { return m_botPlaying; }

    void beginFrame() override {
        m_person.beginFrame();
        m_bot.beginFrame();
    }
    bool keyDown(int keyCode) const override { return active().keyDown(keyCode); }
    bool pointerHeld(int button) const override { return active().pointerHeld(button); }
    Vec2 pointerPosition() const override { return active().pointerPosition(); }
    bool virtualButtonDown(std::string_view name) const override { return active().virtualButtonDown(name); }
    bool virtualButtonUp(std::string_view name) const override { return active().virtualButtonUp(name); }
    bool virtualButtonHeld(std::string_view name) const override { return active().virtualButtonHeld(name); }

private:
    const InputSource& active() const { return m_botPlaying ? m_bot : m_person; }

    InputSource& m_person;
    InputSource& m_bot;
    bool m_botPlaying = false;
};

} // namespace palisade
