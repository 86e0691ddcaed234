#pragma once

#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "player/weapon_controller.h"

namespace palisade {

class Collider;
class ObjectTemplate;
class ParticleEffect;
template <class T> class ClassBuilder;

// A firing weapon: fills the allied shot pool once per battle, then takes one shot from it
// per attack, leaving the muzzle with the muzzle point's rotation. The fire kind lights a
// flame volume for a moment instead.
class GunWeaponController final : public WeaponController {
public:
    static constexpr int kPoolSize = 100;
    static constexpr float kMuzzleDelay = 0.02f;
    static constexpr float kFlameTime = 0.02f;

    ObjectRef spawnPoint;
    const ObjectTemplate* bulletTemplate = nullptr;
    Ref<ParticleEffect> fx_Shot;
    const ObjectTemplate* fx_BulletFall = nullptr;

    void ProcessAttack() override;

    void start() override;
    static void describe(ClassBuilder<GunWeaponController>& c);

private:
    Sequence WaitForShootEffect();
    Sequence ActiveFireCollider();
    void playGunSound() const;
    void playShotEffect();

    Collider* fireCollider = nullptr;
};

} // namespace palisade
