/*
 * Turns one aimed gesture at a time into pointer and button input, spread over as many frames as
 * the finger needs. A caller starts a gesture, which fixes its goal and its random miss, and then
 * calls step once a frame to travel, press on arrival and lift after the tap time. A hold is the
 * exception: it stays pressed until letGo ends it. The lift time is shared by all gestures, so the
 * pause between taps applies whatever was tapped last.
 */
#include "app/bot_hand.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/headless/scripted_input.h"
#include "platform/graphics/ui.h"

namespace palisade {

namespace {

constexpr const char* kShoot = "Shoot";
// A finger meant for a button lands this far inside its edge at worst.
constexpr float kButtonInset = 8.0f;
constexpr float kArrived = 0.5f; // pixels

float length2(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

BotHand::BotHand(ScriptedInput& input, const BotLimits& limits, std::uint64_t seed)
    : m_input(input), m_limits(limits), m_random(seed), m_at(input.pointerPosition()) {}

float BotHand::distanceTo(Vec2 p) const { return length2(p - m_at); }

// Draws the miss once, so a followed target keeps the same offset. The finger must be up, since
// m_down is left as it was.
void BotHand::start(Gesture g, Vec2 goal, float spread) {
    m_gesture = g;
    m_goal = goal;
    m_error = {};
    // A normal distribution needs a positive spread; zero means an exact landing.
    if (spread > 0.0f) {
        std::normal_distribution<float> off(0.0f, spread);
        m_error = {off(m_random), off(m_random)};
    }
}

void BotHand::shootAt(Vec2 goal) {
    // With a base of 5 and 0.03 per pixel, a 500 pixel trip gives a spread of 20 pixels.
    start(Gesture::Tap, goal, m_limits.aimErrorBase + m_limits.aimErrorPerPixel * distanceTo(goal));
}

void BotHand::holdAt(Vec2 goal) {
    start(Gesture::Hold, goal, m_limits.aimErrorBase + m_limits.aimErrorPerPixel * distanceTo(goal));
}

void BotHand::tap(Button& button, const CanvasRect& area) {
    m_button = Ref<Button>(&button);
    m_area = area;
    const Vec2 middle{area.x + area.w / 2, area.y + area.h / 2};
    start(Gesture::Button, middle, m_limits.aimErrorBase + m_limits.aimErrorPerPixel * distanceTo(middle));
}

void BotHand::tapVirtual(std::string name, const CanvasRect& area) {
    m_virtual = std::move(name);
    m_area = area;
    const Vec2 middle{area.x + area.w / 2, area.y + area.h / 2};
    start(Gesture::Virtual, middle, m_limits.aimErrorBase + m_limits.aimErrorPerPixel * distanceTo(middle));
}

void BotHand::follow(Vec2 goal) { m_goal = goal; }

// A button press dropped here never clicks, and the caller gets no Done, so it must count any shot
// itself.
void BotHand::letGo(double now) {
    if (m_down && (m_gesture == Gesture::Tap || m_gesture == Gesture::Hold)) {
        m_input.setPointerHeld(false);
        m_input.releaseButton(kShoot);
    }
    if (m_down) m_lastLift = now;
    m_down = false;
    m_gesture = Gesture::None;
}

BotHand::Done BotHand::lift(double now) {
    const Gesture g = m_gesture;
    // Cleared before the click below, so whatever the click runs finds the hand idle.
    m_gesture = Gesture::None;
    m_down = false;
    m_lastLift = now;
    switch (g) {
    case Gesture::Tap:
    case Gesture::Hold:
        m_input.setPointerHeld(false);
        m_input.releaseButton(kShoot);
        return Done::Shot;
    case Gesture::Button: {
        Button* b = m_button.get();
        // Lifted on the button, and the button still takes presses: it clicks.
        if (b && b->interactable && b->gameObject().activeInHierarchy() && m_area.contains(m_at)) {
            b->click();
            return Done::Clicked;
        }
        return Done::Nothing;
    }
    case Gesture::Virtual: return Done::Stabbed;
    case Gesture::None: break;
    }
    return Done::Nothing;
}

BotHand::Done BotHand::step(double now, float dt) {
    if (m_gesture == Gesture::None) return Done::Nothing;
    Vec2 goal = aimed();
    if (m_gesture == Gesture::Button || m_gesture == Gesture::Virtual) {
        // A button at x 100, 80 wide, keeps the finger between 108 and 172.
        goal.x = std::clamp(goal.x, m_area.x + kButtonInset, m_area.x + m_area.w - kButtonInset);
        goal.y = std::clamp(goal.y, m_area.y + kButtonInset, m_area.y + m_area.h - kButtonInset);
    }
    // The finger travels whether up or down: held on the field, it drags the crosshair along.
    const float reach = m_limits.handSpeed > 0.0f ? m_limits.handSpeed * dt : 1e9f;
    const Vec2 to = goal - m_at;
    const float d = length2(to);
    // At 2400 pixels a second and a step of 1/60 s, reach is 40 pixels. The first branch also
    // avoids dividing by a zero distance.
    m_at = d <= reach ? goal : m_at + to * (reach / d);
    m_input.setPointer(m_at);
    if (m_down) {
        if (m_gesture == Gesture::Hold) return Done::Nothing;
        // Press and lift fall in separate steps even when tapHold is zero.
        if (now - m_pressedAt < m_limits.tapHold) return Done::Nothing;
        return lift(now);
    }
    if (distanceTo(goal) > kArrived) return Done::Nothing;
    if (now - m_lastLift < m_limits.tapGap) return Done::Nothing;
    m_down = true;
    m_pressedAt = now;
    switch (m_gesture) {
    case Gesture::Tap:
    case Gesture::Hold:
        m_input.setPointerHeld(true);
        m_input.pressButton(kShoot);
        break;
    // The virtual button fires on the press; Stabbed is reported only at the lift.
    case Gesture::Virtual: m_input.tapButton(m_virtual); break;
    default: break;
    }
    return Done::Nothing;
}

} // namespace palisade
