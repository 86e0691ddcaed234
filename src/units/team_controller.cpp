#include "units/team_controller.h"
#include "core/saturating.h"

#include <vector>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/time/random.h"

namespace palisade {

void TeamController::describe(ClassBuilder<TeamController>& c) { c.inherit<FootSoldier>(); }

// Once dead a red coat never comes back to life, whatever its health reads.
void TeamController::update() {
    if (zombieHealth <= 0) startDeath();
    if (!zombie_Alive) return;
    marchOrAttack();
}

ObjectRef TeamController::randomEnemyFence() {
    // Reused between calls: the game runs on one thread and a call never nests in another.
    static std::vector<GameObject*> parts;
    world().findAllWithTag(TagManager::ENEMY_FENCE, parts);
    if (parts.empty()) return targetTransform;
    const int pick = world().random().range(0, static_cast<int>(parts.size()));
    return ObjectRef(parts[static_cast<std::size_t>(pick)]);
}

// The goal on touching an enemy is the first enemy hit volume the scene lists, not
// necessarily the one touched.
void TeamController::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(TagManager::ENEMY_TAG) || o.compareTag(TagManager::ZOMBIE_HEALTH_TAG)) {
        holdContact(o);
        engageEnemy();
    }
    if (o.compareTag(TagManager::ENEMY_FENCE)) {
        holdContact(o);
        engage(randomEnemyFence());
    }
}

void TeamController::engageEnemy() {
    if (GameObject* enemy = world().findWithTag(TagManager::ZOMBIE_HEALTH_TAG)) engage(ObjectRef(enemy));
}

// The end of a fight sends the soldier back to the fence, unless it still touches the fence
// or a foe; the end of any other contact changes nothing.
void TeamController::onTriggerExit(Collider& other) {
    if (!releaseContact(other.gameObject())) return;
    if (stillTouches({TagManager::ENEMY_FENCE})) {
        engage(randomEnemyFence());
        return;
    }
    if (stillTouches({TagManager::ENEMY_TAG, TagManager::ZOMBIE_HEALTH_TAG})) {
        engageEnemy();
        if (canAttack) return;
    }
    targetTransform = randomEnemyFence();
    if (const GameObject* goal = targetTransform.get()) settleBy(*goal);
}

void TeamController::reportDeath() {
    if (GameplayController* level = GameplayController::instance.get()) level->TeamDied();
}

void TeamController::countDeath() {
    if (GameManager* progress = GameManager::instance.get()) {
        progress->Casualties = saturatingAdd(progress->Casualties, 1);
        progress->SaveGameData();
    }
}

} // namespace palisade
