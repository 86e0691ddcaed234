/*
 * All the work hangs on start, which raises the soldier and then leaves a timed sequence to switch
 * the spawner's own object off.
 */
#include "units/zombie_spawner.h"

#include "core/tag_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/object_template.h"
#include "platform/objects/world.h"
#include "platform/time/random.h"

namespace palisade {

void ZombieSpawner::describe(ClassBuilder<ZombieSpawner>& c) {
    c.field("zombieTemplate", &ZombieSpawner::zombieTemplate)
        .field("spawnPoint", &ZombieSpawner::spawnPoint)
        .field("fx_Shred", &ZombieSpawner::fx_Shred);
}

void ZombieSpawner::start() {
    player = ObjectRef(world().findWithTag(TagManager::PLAYER_TAG));
    if (GameObject* burst = fx_Shred.get()) burst->setActive(true);
    const GameObject* at = spawnPoint.get();
    // The burst is already on when this check fails, but then no soldier rises and the switch-off
    // is not started. Past it, facePlayer can use player without a check.
    if (!player || !zombieTemplate || !at) return;
    GameObject& risen = world().instantiate(*zombieTemplate, at->position());
    zombie = ObjectRef(&risen);
    facePlayer(risen);
    startSequence(WaitDeactivate());
}

void ZombieSpawner::facePlayer(GameObject& risen) const {
    const float x = risen.position().x;
    const float playerX = player->position().x;
    // A soldier at x 2 with the player at x 5 gets x scale -1; y and z are overwritten with 1 as
    // well.
    if (x < playerX) risen.setLocalScale({-1.0f, 1.0f, 1.0f});
    else if (x > playerX) risen.setLocalScale({1.0f, 1.0f, 1.0f});
}

Sequence ZombieSpawner::WaitDeactivate() {
    co_await wait(world().random().range(kLingerMin, kLingerMax));
    gameObject().setActive(false);
}

} // namespace palisade
