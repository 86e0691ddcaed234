#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "units/fence_fall.h"

namespace palisade {

class ParticleEffect;
template <class T> class ClassBuilder;

// The player's fence: takes the enemy's blows, shows one of six stages by its health,
// carries the armoury's upgrade, and loses the battle when it falls.
class FenceHealth final : public Component {
public:
    static constexpr float kUpgradeDelay = 0.1f;

    int health = 100;
    Ref<ParticleEffect> wood_Break_FX;
    Ref<ParticleEffect> wood_Explode_FX;
    ObjectRef FullHealth;
    ObjectRef Damaged;
    ObjectRef VeryDamaged;
    ObjectRef upgraded1;
    ObjectRef upgraded2;
    ObjectRef upgraded3;

    void DealDamage(int damage);

    void awake() override;
    void start() override;
    void update() override;
    static void describe(ClassBuilder<FenceHealth>& c);

private:
    Sequence ApplyFenceUpgrade();
    void show(const ObjectRef& stage);

    // Reports the health to the life bar.
    void showLife();

    int m_startHealth = 0; // the set-up's health and the upgrade, once applied
    bool m_fallen = false;
};

} // namespace palisade
