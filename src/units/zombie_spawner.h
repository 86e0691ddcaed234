#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// Raises one soldier out of the ground: the ground bursts, the soldier stands at the spawn
// point turned toward the player, and a few seconds later the spawner is gone. The soldier
// is not its child and fights on by itself.
class ZombieSpawner final : public Component {
public:
    static constexpr float kLingerMin = 2.5f;
    static constexpr float kLingerMax = 4.0f;

    const ObjectTemplate* zombieTemplate = nullptr;
    ObjectRef spawnPoint;
    ObjectRef fx_Shred;

    void start() override;
    static void describe(ClassBuilder<ZombieSpawner>& c);

private:
    Sequence WaitDeactivate();
    // Turns the risen soldier by the sign of its x scale; level with the player it keeps the
    // template's.
    void facePlayer(GameObject& risen) const;

    ObjectRef zombie;
    ObjectRef player;
};

} // namespace palisade
