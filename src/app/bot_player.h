#pragma once

#include <array>
#include <optional>
#include <random>

#include "app/bot_hand.h"
#include "app/bot_limits.h"
#include "app/bot_sight.h"
#include "app/bot_style.h"
#include "app/troop_choice.h"

#include "platform/math.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Button;
class buttonController;
class Camera;
class GameObject;
class MeleeWeaponDamage;
class PlayerInputController;
class ScriptedInput;
class Text;
class WeaponManager;
class World;

// A built-in player for a battle. Before every frame it looks at the field and the HUD as a
// person would, then acts only as a person can: it moves and presses the pointer, presses
// and releases the on-screen "Shoot" and bayonet buttons, taps Q, and clicks the HUD's
// troop and ammunition buttons. It aims at the enemy nearest the fence, fires at its gun's
// pace, waits out reloads, buys rounds when the belt runs dry and troops by what the enemy
// fields. Its skill sets its limits (`BotLimits`): the expert has none, the casual player
// and the novice have one finger, a reaction time and a hand that travels and strays.
class BotPlayer {
public:
    struct Stats {
        int shots = 0; // releases of "Shoot" and frames of held fire
        int troops = 0; // troops sent
        std::array<int, kTroopKinds> fielded{}; // of those, by kind
        int recharges = 0; // ammunition buttons clicked
        int stabs = 0;
        int switches = 0;
        bool recorded = false; // the victory panel's button was clicked
    };

    BotPlayer(World& world, ScriptedInput& input, BotStyle style = {});

    // Decides the input of the next frame from the state the last frame left.
    void act();
    const Stats& stats() const { return m_stats; }
    // Enemy soldiers it has told apart so far (each once, however long he is in view).
    std::uint64_t soldiersSeen() const { return m_sight.soldiersSeen(); }

private:
    struct Gun {
        bool holdToFire = false;
        float fireRate = 0.5f;
        int magazine = 0;
        int belt = 0;
        int refill = 0; // rounds a new belt brings
        bool ready = false; // permitted to fire and not reloading
    };
    // The HUD and the player's own objects, looked up by name once per battle.
    struct TroopControl {
        Ref<Button> button;
        ObjectRef cooldown;
        ObjectRef lock; // empty: never locked
    };
    struct Hud {
        bool complete = false;
        std::array<TroopControl, kTroopKinds> troops;
        Ref<Button> ammoButton;
        Ref<buttonController> ammo;
        Ref<Text> magazine, belt, ap;
        ObjectRef bayonet;
        Ref<Camera> camera;
        ObjectRef player;
        Ref<WeaponManager> weapons;
        Ref<PlayerInputController> controls;
    };

    void lookUpHud();
    bool readHint();
    const Foe* chooseTarget();
    Vec3 aimAt(const Foe& foe) const;
    Gun gunInHand() const;
    int hudNumber(const Ref<Text>& label, int fallback) const;
    Vec2 onScreen(Vec3 world) const;
    bool oneFinger() const { return m_limits.tapGap > 0.0; }
    double now() const;

    void shoot(const Foe* target, const Gun& gun);
    void keepAmmunition(const Gun& gun);
    int roundsPrice() const;
    void buyTroops(const Gun& gun);
    void stab();
    void moveHand();
    void recordVictory();
    void bought(TroopKind kind, int apBefore);
    int levelAp() const;

    World& m_world;
    ScriptedInput& m_input;
    BotStyle m_style;
    const BotLimits& m_limits;
    std::mt19937_64 m_mind; // reaction times, apart from the hand's wobble
    BotHand m_hand;
    BotSight m_sight;
    Hud m_hud;
    int m_framesToLookUp = 0;
    Stats m_stats;
    bool m_battleSeen = false;

    ObjectHandle m_target; // the enemy's hit volume the player has its eye on
    double m_readyAt = 0.0; // the eye has found it and the next shot may go
    bool m_aiming = false; // the hand's gesture is a shot
    double m_holdSince = 0.0;
    double m_lastShot = -1.0;
    double m_refire = 0.0;
    double m_lastStab = -1.0;
    double m_lastPurchase = -1.0;
    double m_lastDear = -1.0; // the last dear troop sent
    double m_lastRecharge = -1.0;
    std::optional<TroopKind> m_lastDearKind;
    std::optional<TroopKind> m_tapping; // the troop button the finger is on its way to
    bool m_switchedAway = false;
    bool m_kegsSeen = false; // once they rise, a belt's price is kept back from red coats
    std::optional<float> m_bladeReach; // the bayonet's, read once
};

} // namespace palisade
