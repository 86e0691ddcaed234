#pragma once

#include "units/foot_soldier.h"

namespace palisade {

// An enemy foot soldier: walks to a part of the player's fence, stops and attacks what it
// touches, takes hits, and dies 2 s after its killing blow, reporting the kill once.
class ZombieController final : public FootSoldier {
public:
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void describe(ClassBuilder<ZombieController>& c);

protected:
    ObjectRef firstGoal() override { return ObjectRef(randomFence()); }
    void reportDeath() override;
    void countDeath() override;

private:
    void takeBullet(Collider& bullet);
    void engageSoldier();
    // A random active part of the player's fence, or null when there is none.
    GameObject* randomFence();

    int fireDamage = 10;
};

} // namespace palisade
