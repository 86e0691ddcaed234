#include "units/zombie_controller.h"
#include "core/saturating.h"

#include <vector>

#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "platform/time/random.h"
#include "units/bullet_controller.h"
#include "units/zombie_animation.h"

namespace palisade {

void ZombieController::describe(ClassBuilder<ZombieController>& c) { c.inherit<FootSoldier>(); }

// Health put back above 0 brings an enemy back to life.
void ZombieController::update() {
    if (zombieHealth > 0) {
        zombie_Alive = true;
    } else {
        startDeath();
        if (!zombie_Alive) return;
    }
    marchOrAttack();
}

GameObject* ZombieController::randomFence() {
    // Reused between calls: the game runs on one thread and a call never nests in another.
    static std::vector<GameObject*> fences;
    world().findAllWithTag(TagManager::FENCE_TAG, fences);
    if (fences.empty()) return nullptr;
    const int pick = world().random().range(0, static_cast<int>(fences.size()));
    return fences[static_cast<std::size_t>(pick)];
}

void ZombieController::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(TagManager::PLAYER_TAG) || o.compareTag(TagManager::PLAYER_HEALTH_TAG)) {
        holdContact(o);
        engageSoldier();
    }
    if (o.compareTag(TagManager::FENCE_TAG)) {
        holdContact(o);
        engage(ObjectRef(randomFence()));
    }
    if (o.compareTag(TagManager::BULLET_TAG)) takeBullet(other);
    if (o.compareTag(TagManager::FIRE_BULLET_TAG)) DealDamage(fireDamage);
}

void ZombieController::takeBullet(Collider& bullet) {
    if (const BulletController* shot = bullet.gameObject().getComponent<BulletController>()) {
        zombieHealth -= shot->damage;
        if (ZombieAnimation* a = animation()) a->Hurt();
    }
    if (zombieHealth <= 0) fall();
    bullet.gameObject().setActive(false);
}

// The goal is the first allied hit volume the scene lists, not necessarily the one touched.
void ZombieController::engageSoldier() {
    if (GameObject* ally = world().findWithTag(TagManager::PLAYER_HEALTH_TAG)) engage(ObjectRef(ally));
}

// Only the end of a fight makes the soldier think again: a shot retired on it or anything
// else passing by leaves it at its work. While it still touches the fence or a foe it goes
// on fighting; with no fence part left to turn to, the end changes nothing.
void ZombieController::onTriggerExit(Collider& other) {
    if (!releaseContact(other.gameObject())) return;
    if (stillTouches({TagManager::FENCE_TAG})) {
        if (GameObject* part = randomFence()) engage(ObjectRef(part));
        return;
    }
    if (stillTouches({TagManager::PLAYER_TAG, TagManager::PLAYER_HEALTH_TAG})) {
        engageSoldier();
        if (canAttack) return;
    }
    GameObject* goal = randomFence();
    if (!goal) return;
    targetTransform = goal;
    settleBy(*goal);
}

void ZombieController::reportDeath() {
    if (GameplayController* level = GameplayController::instance.get()) level->EnemyDied();
}

void ZombieController::countDeath() {
    if (GameplayController* level = GameplayController::instance.get()) level->EnemyCount -= 1;
    if (GameManager* progress = GameManager::instance.get()) {
        progress->Kills = saturatingAdd(progress->Kills, 1);
        progress->SaveGameData();
    }
}

} // namespace palisade
