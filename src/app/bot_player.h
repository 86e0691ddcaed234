#pragma once

#include <random>
#include <string>

#include "app/bot_style.h"

#include "platform/math.h"

namespace palisade {

class Button;
class buttonController;
class Camera;
class GameObject;
class ScriptedInput;
class World;

// A built-in player for a battle. Before every frame it looks at the field and the HUD as a
// person would, then acts only as a person can: it moves and presses the pointer, presses
// and releases the on-screen "Shoot" and bayonet buttons, taps Q, and clicks the HUD's
// troop and ammunition buttons. It aims at the enemy nearest the fence, fires at its gun's
// pace, waits out reloads, buys rounds when the belt runs dry and troops when AP allows.
class BotPlayer {
public:
    struct Stats {
        int shots = 0; // releases of "Shoot" and frames of held fire
        int troops = 0; // troop buttons clicked
        int recharges = 0; // ammunition buttons clicked
        int stabs = 0;
        int switches = 0;
        bool recorded = false; // the victory panel's button was clicked
    };

    BotPlayer(World& world, ScriptedInput& input, BotStyle style = {});

    // Decides the input of the next frame from the state the last frame left.
    void act();
    const Stats& stats() const { return m_stats; }

private:
    struct Target {
        GameObject* volume = nullptr;
        Vec3 aim;
    };
    struct Gun {
        bool holdToFire = false;
        float fireRate = 0.5f;
        int magazine = 0;
        int belt = 0;
        bool ready = false; // permitted to fire and not reloading
    };

    Target nearestEnemy() const;
    Gun gunInHand() const;
    int hudNumber(const char* label, int fallback) const;
    bool shown(const char* name) const;
    Button* button(const char* name) const;
    bool click(const char* name);

    void shoot(const Target& target, const Gun& gun);
    void pointAt(Vec3 world);
    void press();
    void release();
    void keepAmmunition(const Gun& gun);
    int roundsPrice() const;
    const buttonController* ammoButton() const;
    void buyTroops(const Gun& gun);
    void stab(const Target& target);
    void recordVictory();
    bool novice() const { return m_style.skill == BotSkill::Novice; }
    float wobble(float reach);

    World& m_world;
    ScriptedInput& m_input;
    BotStyle m_style;
    std::mt19937_64 m_hand;
    double m_hesitation = 0.0; // the novice's pause before its next shot
    Stats m_stats;
    bool m_battleSeen = false;
    bool m_pressed = false;
    double m_lastRelease = -1.0;
    double m_lastStab = -1.0;
    double m_lastPurchase = -1.0;
    double m_lastRecharge = -1.0;
    bool m_switchedAway = false;
};

} // namespace palisade
