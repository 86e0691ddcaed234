#pragma once

#include <random>
#include <string>

#include "app/bot_limits.h"

#include "platform/graphics/canvas_layout.h"
#include "platform/math.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Button;
class ScriptedInput;

// The built-in player's one finger on the screen. It does one thing at a time: it travels
// to where it is going at the hand's speed, lands a little off the point meant (the further
// it travelled, the further off), presses, and lets go. Every input goes where a person's
// would: a press on the field is the "Shoot" button, a press on a HUD button clicks that
// button when the finger lifts there, a press on the bayonet is the "Ammo" button.
class BotHand {
public:
    // What the finger did in a frame.
    enum class Done { Nothing, Shot, Clicked, Stabbed };

    BotHand(ScriptedInput& input, const BotLimits& limits, std::uint64_t seed);

    bool busy() const { return m_gesture != Gesture::None; }
    bool down() const { return m_down; }
    bool holding() const { return m_gesture == Gesture::Hold && m_down; }
    Vec2 position() const { return m_at; }
    // The finger's way there, in pixels still to go.
    float distanceTo(Vec2 p) const;

    // A tap on the field at `goal`: the shot goes off as the finger lifts there.
    void shootAt(Vec2 goal);
    // A press on the field at `goal`, held (a gun that fires while held) until let go.
    void holdAt(Vec2 goal);
    // A tap on a HUD button, or on the virtual button `name` drawn in `area`.
    void tap(Button& button, const CanvasRect& area);
    void tapVirtual(std::string name, const CanvasRect& area);
    // The point meant moves (the target walks on): the finger follows.
    void follow(Vec2 goal);
    // Lets go of a hold (the gun stops), or gives up a gesture not yet pressed.
    void letGo(double now);

    // One frame: travel, press, lift. `now` is game time.
    Done step(double now, float dt);

    double lastLift() const { return m_lastLift; }

private:
    enum class Gesture { None, Tap, Hold, Button, Virtual };
    void start(Gesture g, Vec2 goal, float spread);
    Vec2 aimed() const { return m_goal + m_error; }
    Done lift(double now);

    ScriptedInput& m_input;
    const BotLimits& m_limits;
    std::mt19937_64 m_random;
    Gesture m_gesture = Gesture::None;
    Vec2 m_at; // where the finger is: where the pointer was when the hand took over
    Vec2 m_goal;
    Vec2 m_error; // where this gesture lands off the point meant
    CanvasRect m_area; // a button's, which the finger lands inside
    Ref<Button> m_button;
    std::string m_virtual;
    bool m_down = false;
    double m_pressedAt = 0.0;
    double m_lastLift = -1e9;
};

} // namespace palisade
