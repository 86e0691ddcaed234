#include "units/zombie_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/class_builder.h"
#include "platform/game_time.h"
#include "platform/random.h"
#include "platform/collider.h"
#include "platform/particle_effect.h"
#include "platform/world.h"
#include "pools/bullet_controller.h"
#include "units/zombie_animation.h"

namespace palisade {

void ZombieController::describe(ClassBuilder<ZombieController>& c) {
    c.field("damage_Collider", &ZombieController::damage_Collider);
    c.field("zombieHealth", &ZombieController::zombieHealth);
    c.field("fxDead", &ZombieController::fxDead);
    c.field("move_Speed", &ZombieController::move_Speed);
    c.field("coinCollectable", &ZombieController::coinCollectable);

    c.op("DealDamage", &ZombieController::DealDamage);
    c.op("ActivateDeadEffect", &ZombieController::ActivateDeadEffect);
    c.op("PlayStabNoises", &ZombieController::PlayStabNoises);
    c.op("PlayDeadNoise", &ZombieController::PlayDeadNoise);
    c.op("ActivateDamagePoint", &ZombieController::ActivateDamagePoint);
    c.op("DeactivateDamagePoint", &ZombieController::DeactivateDamagePoint);
    c.op("CheckIfStoodStill", &ZombieController::CheckIfStoodStill);
}

ZombieAnimation* ZombieController::animation() {
    // A unit can be hit in the frame it was placed, before its own start-up.
    if (!zombie_Animation) zombie_Animation = gameObject().getComponent<ZombieAnimation>();
    return zombie_Animation.get();
}

void ZombieController::start() {
    zombie_Animation = gameObject().getComponent<ZombieAnimation>();
    zombie_Alive = true;
    targetTransform = ObjectRef(randomFence());
    Random& random = world().random();
    const float firstCheck = random.range(1.0f, 2.0f);
    const float period = random.range(8.0f, 12.0f);
    invokeRepeating("CheckIfStoodStill", firstCheck, period);
}

void ZombieController::update() {
    if (zombieHealth > 0) {
        zombie_Alive = true;
    } else {
        startDeath();
        if (!zombie_Alive) return;
    }
    if (targetTransform) Move(targetTransform);
    if (canAttack)
        if (ZombieAnimation* a = animation()) a->Attack();
}

void ZombieController::Move(const ObjectRef& target) {
    GameObject* goal = target.get();
    if (!goal) return;
    const Vec3 at = goal->position();
    const Vec3 aim{at.x, at.y - kAimBelowGoal, 0.0f};
    GameObject& self = gameObject();
    const Vec3 from = self.position();
    const Vec3 to = moveTowards(from, aim, move_Speed * world().time().deltaTime());
    if (!(to == from)) self.setPosition(to);
}

GameObject* ZombieController::randomFence() {
    // Reused between calls: the game runs on one thread and a call never nests in another.
    static std::vector<GameObject*> fences;
    world().findAllWithTag(TagManager::FENCE_TAG, fences);
    if (fences.empty()) return nullptr;
    const int pick = world().random().range(0, static_cast<int>(fences.size()));
    return fences[static_cast<std::size_t>(pick)];
}

void ZombieController::engage(const ObjectRef& goal) {
    targetTransform = goal;
    move_Speed = 0.0f;
    canAttack = true;
}

void ZombieController::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(TagManager::PLAYER_TAG) || o.compareTag(TagManager::PLAYER_HEALTH_TAG)) {
        if (GameObject* ally = world().findWithTag(TagManager::PLAYER_HEALTH_TAG)) engage(ObjectRef(ally));
    }
    if (o.compareTag(TagManager::FENCE_TAG)) engage(ObjectRef(randomFence()));
    if (o.compareTag(TagManager::BULLET_TAG)) takeBullet(other);
    if (o.compareTag(TagManager::FIRE_BULLET_TAG)) takeFire();
}

void ZombieController::takeBullet(Collider& bullet) {
    if (const BulletController* shot = bullet.gameObject().getComponent<BulletController>()) {
        zombieHealth -= shot->damage;
        if (ZombieAnimation* a = animation()) a->Hurt();
    }
    if (zombieHealth <= 0) {
        zombie_Alive = false;
        if (ZombieAnimation* a = animation()) a->Dead();
        startDeath();
    }
    bullet.gameObject().setActive(false);
}

void ZombieController::takeFire() {
    if (ZombieAnimation* a = animation()) a->Hurt();
    zombieHealth -= fireDamage;
    if (zombieHealth <= 0) {
        zombie_Alive = false;
        if (ZombieAnimation* a = animation()) a->Dead();
        startDeath();
    }
}

// With no fence part left to turn to, a contact end changes nothing.
void ZombieController::onTriggerExit(Collider&) {
    GameObject* goal = randomFence();
    if (!goal) return;
    targetTransform = goal;
    if (distance(goal->position(), gameObject().position()) < kEngageDistance) {
        move_Speed = 0.0f;
        canAttack = true;
    } else {
        canAttack = false;
    }
}

void ZombieController::CheckIfStoodStill() {
    if (move_Speed == 0.0f && !canAttack) move_Speed = kRestartSpeed;
}

void ZombieController::DealDamage(int damage) {
    if (ZombieAnimation* a = animation()) a->Hurt();
    zombieHealth -= damage;
    if (zombieHealth <= 0) {
        zombie_Alive = false;
        if (ZombieAnimation* a = animation()) a->Dead();
        startDeath();
    }
}

void ZombieController::startDeath() { startSequence(DeactivateZombie()); }

// Every hit and every frame of a dead unit starts one of these; the first to finish
// deactivates the unit, which ends all the others, so the death is counted once.
Sequence ZombieController::DeactivateZombie() {
    co_await wait(kDeathDelay);
    if (GameplayController* level = GameplayController::instance.get()) level->EnemyDied();
    const bool leavesCoin = world().random().range(0, 10) >= 7;
    if (leavesCoin && coinCollectable) world().instantiate(*coinCollectable, gameObject().position());
    gameObject().setActive(false);
    if (GameplayController* level = GameplayController::instance.get()) level->EnemyCount -= 1;
    if (GameManager* progress = GameManager::instance.get()) {
        progress->Kills += 1;
        progress->SaveGameData();
    }
}

void ZombieController::ActivateDeadEffect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fxDead.size()) return;
    GameObject* fx = fxDead[static_cast<std::size_t>(index)].get();
    if (!fx) return;
    fx->setActive(true);
    if (ParticleEffect* effect = fx->getComponent<ParticleEffect>()) effect->play();
}

void ZombieController::PlayStabNoises() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->SwishNoises();
}

void ZombieController::PlayDeadNoise() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->playZombieAttackSound();
}

void ZombieController::ActivateDamagePoint() {
    if (GameObject* point = damage_Collider.get()) point->setActive(true);
}

void ZombieController::DeactivateDamagePoint() {
    if (GameObject* point = damage_Collider.get()) point->setActive(false);
}

} // namespace palisade
