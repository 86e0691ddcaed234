#include "units/team_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "core/tag_manager.h"
#include "platform/class_builder.h"
#include "platform/game_time.h"
#include "platform/collider.h"
#include "platform/particle_effect.h"
#include "platform/random.h"
#include "platform/world.h"
#include "units/zombie_animation.h"

namespace palisade {

void TeamController::describe(ClassBuilder<TeamController>& c) {
    using T = TeamController;
    c.field("damage_Collider", &T::damage_Collider)
        .field("zombieHealth", &T::zombieHealth)
        .field("fxDead", &T::fxDead)
        .field("move_Speed", &T::move_Speed)
        .field("coinCollectable", &T::coinCollectable);
    c.op("DealDamage", &T::DealDamage)
        .op("ActivateDeadEffect", &T::ActivateDeadEffect)
        .op("PlayStabNoises", &T::PlayStabNoises)
        .op("PlayDeadNoise", &T::PlayDeadNoise)
        .op("ActivateDamagePoint", &T::ActivateDamagePoint)
        .op("DeactivateDamagePoint", &T::DeactivateDamagePoint)
        .op("CheckIfStoodStill", &T::CheckIfStoodStill);
}

ZombieAnimation* TeamController::animation() {
    // A unit can be hit in the frame it was bought, before its own start-up.
    if (!zombie_Animation) zombie_Animation = Ref<ZombieAnimation>(gameObject().getComponent<ZombieAnimation>());
    return zombie_Animation.get();
}

void TeamController::start() {
    zombie_Animation = Ref<ZombieAnimation>(gameObject().getComponent<ZombieAnimation>());
    zombie_Alive = true;
    targetTransform = randomEnemyFence();
    Random& random = world().random();
    const float firstCheck = random.range(1.0f, 2.0f);
    const float period = random.range(8.0f, 12.0f);
    invokeRepeating("CheckIfStoodStill", firstCheck, period);
}

// Once dead a red coat never comes back to life, whatever its health reads.
void TeamController::update() {
    if (zombieHealth <= 0) startDeath();
    if (!zombie_Alive) return;
    if (targetTransform) Move(targetTransform);
    if (canAttack)
        if (ZombieAnimation* a = animation()) a->Attack();
}

void TeamController::Move(const ObjectRef& target) {
    GameObject* goal = target.get();
    if (!goal) return;
    const Vec3 at = goal->position();
    const Vec3 aim{at.x, at.y - kAimBelowGoal, 0.0f};
    GameObject& self = gameObject();
    const Vec3 from = self.position();
    const Vec3 to = moveTowards(from, aim, move_Speed * world().time().deltaTime());
    if (!(to == from)) self.setPosition(to);
}

ObjectRef TeamController::randomEnemyFence() {
    // Reused between calls: the game runs on one thread and a call never nests in another.
    static std::vector<GameObject*> parts;
    world().findAllWithTag(TagManager::ENEMY_FENCE, parts);
    if (parts.empty()) return targetTransform;
    const int pick = world().random().range(0, static_cast<int>(parts.size()));
    return ObjectRef(parts[static_cast<std::size_t>(pick)]);
}

void TeamController::engage(const ObjectRef& goal) {
    targetTransform = goal;
    move_Speed = 0.0f;
    canAttack = true;
}

// The goal on touching an enemy is the first enemy hit volume the scene lists, not
// necessarily the one touched.
void TeamController::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(TagManager::ENEMY_TAG) || o.compareTag(TagManager::ZOMBIE_HEALTH_TAG)) {
        if (GameObject* enemy = world().findWithTag(TagManager::ZOMBIE_HEALTH_TAG)) engage(ObjectRef(enemy));
    }
    if (o.compareTag(TagManager::ENEMY_FENCE)) engage(randomEnemyFence());
}

// Any contact's end sends the unit back to the fence; far from it, the unit stands until
// its stood-still check gets it going.
void TeamController::onTriggerExit(Collider&) {
    targetTransform = randomEnemyFence();
    GameObject* goal = targetTransform.get();
    if (!goal) return;
    if (distance(goal->position(), gameObject().position()) < kEngageDistance) {
        move_Speed = 0.0f;
        canAttack = true;
    } else {
        canAttack = false;
    }
}

void TeamController::CheckIfStoodStill() {
    if (move_Speed == 0.0f && !canAttack) move_Speed = kRestartSpeed;
}

void TeamController::DealDamage(int damage) {
    if (ZombieAnimation* a = animation()) a->Hurt();
    zombieHealth -= damage;
    if (zombieHealth <= 0) {
        zombie_Alive = false;
        if (ZombieAnimation* a = animation()) a->Dead();
        startDeath();
    }
}

void TeamController::startDeath() { startSequence(DeactivateZombie()); }

// Every hit and every frame of a dead unit starts one of these; the first to finish
// deactivates the unit, which ends all the others, so the casualty is counted once.
Sequence TeamController::DeactivateZombie() {
    co_await wait(kDeathDelay);
    if (GameplayController* level = GameplayController::instance.get()) level->TeamDied();
    const bool leavesCoin = world().random().range(0, 10) >= 7;
    if (leavesCoin && coinCollectable) world().instantiate(*coinCollectable, gameObject().position());
    gameObject().setActive(false);
    if (GameManager* progress = GameManager::instance.get()) {
        progress->Casualties += 1;
        progress->SaveGameData();
    }
}

void TeamController::ActivateDeadEffect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fxDead.size()) return;
    GameObject* fx = fxDead[static_cast<std::size_t>(index)].get();
    if (!fx) return;
    fx->setActive(true);
    if (ParticleEffect* effect = fx->getComponent<ParticleEffect>()) effect->play();
}

void TeamController::PlayStabNoises() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->SwishNoises();
}

void TeamController::PlayDeadNoise() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->playZombieAttackSound();
}

void TeamController::ActivateDamagePoint() {
    if (GameObject* point = damage_Collider.get()) point->setActive(true);
}

void TeamController::DeactivateDamagePoint() {
    if (GameObject* point = damage_Collider.get()) point->setActive(false);
}

} // namespace palisade
