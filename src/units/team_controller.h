#pragma once

#include "units/foot_soldier.h"

namespace palisade {

// A red-coat foot soldier: marches on a part of the enemy fence, stops and attacks what
// it touches, and dies 2 s after its killing blow, reporting the casualty once. The
// player's shots pass through it.
class TeamController final : public FootSoldier {
public:
    TeamController() { zombie_Alive = true; }

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void describe(ClassBuilder<TeamController>& c);

protected:
    ObjectRef firstGoal() override { return randomEnemyFence(); }
    void reportDeath() override;
    void countDeath() override;

private:
    // A random part of the enemy fence; the goal it has when there is none.
    ObjectRef randomEnemyFence();
    void engageEnemy();
};

} // namespace palisade
