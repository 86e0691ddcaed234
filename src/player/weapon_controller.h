#pragma once

#include "core/default_confing.h"
#include "core/game_enums.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"

namespace palisade {

class PlayerAnimations;
class PlayerInputController;
class Text;
template <class T> class ClassBuilder;

// One of the player's weapons: a magazine and a belt of rounds, a least time between two
// shots, a timed reload during which the player cannot fire, and belt rounds bought for AP.
// What a shot does is the subclass's ProcessAttack.
class WeaponController : public Component {
public:
    static constexpr int kRechargeCost = 10;
    // Seconds within which a shot counts as coming exactly at the fire rate.
    static constexpr double kFireRateSlack = 1e-6;
    static constexpr const char* kMagazineLabel = "magazine ammo";
    static constexpr const char* kBeltLabel = "belt ammo";

    // The first weapon of the battle to wake up: the armoury's choice.
    static inline Ref<WeaponController> instance;

    DefaultConfing defaultConfing;
    NameWeapon nameWp = NameWeapon::PISTOL;
    int BulletRechargeAmount = 0;
    // AP one recharge of BulletRechargeAmount rounds costs; the ammunition button shows it.
    int RechargePrice = kRechargeCost;
    int currentBullet = 0;
    int bulletMax = 0;
    int beltMax = 0;
    int bulletCounter = 0;
    float WeaponReloadTime = 1.0f;

    void CallAttack();
    void reload();
    void RechargeAmmoButton();
    virtual void ProcessAttack() {}

    bool isReloading() const { return m_reloadsRunning > 0; }
    double lastShotTime() const { return lastShot; }

    void awake() override;
    void update() override;
    void onDisable() override;
    static void describe(ClassBuilder<WeaponController>& c);

protected:
    Ref<PlayerAnimations> playerAnim;
    // Game time of the last shot; kept in double so the fire-rate bound holds to the frame
    // however long the battle runs.
    double lastShot = 0.0;

private:
    Sequence reloadTime();
    void setShootPermission(bool allowed);

    Ref<PlayerInputController> PIC;
    Ref<Text> beltMagazine;
    Ref<Text> Ammo;
    int m_reloadsRunning = 0;
};

} // namespace palisade
