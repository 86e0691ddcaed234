#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "units/fence_fall.h"

namespace palisade {

class ParticleEffect;
template <class T> class ClassBuilder;

// The enemy's fence: shows one of three stages by its health and wins the battle when it
// falls.
class EnemyFenceHealth final : public Component {
public:
    int health = 100;
    Ref<ParticleEffect> wood_Break_FX;
    Ref<ParticleEffect> wood_Explode_FX;
    ObjectRef FullHealth;
    ObjectRef Damaged;
    ObjectRef VeryDamaged;

    void DealDamage(int damage);

    void awake() override;
    void update() override;
    static void describe(ClassBuilder<EnemyFenceHealth>& c);

private:
    void show(const ObjectRef& stage);

    int m_startHealth = 0; // the set-up's health, which a full bar stands for
    bool m_fallen = false;
};

} // namespace palisade
