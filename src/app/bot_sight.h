#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/objects/object_handle.h"

namespace palisade {

class GameObject;
class World;
class ZombieController;

// What kind of enemy a soldier is, as a player tells them apart on the field.
enum class FoeKind { Foot, Armoured, Gun, Bomber };
constexpr int kFoeKinds = 4;

// One enemy in view: its hit volume, where that is, and how fast and which way it marches.
struct Foe {
    GameObject* volume = nullptr;
    ZombieController* unit = nullptr;
    FoeKind kind = FoeKind::Foot;
    Vec3 position; // of the hit volume, at his feet
    Vec3 body; // the middle of his hit volume, where a person aims
    Vec3 velocity; // as seen since the last look, in world units a second
};

// What the built-in player sees of the enemy, looked at once a frame. Each soldier is told
// apart (his kind, his controller) the first time he is seen and remembered by his hit
// volume's handle, so a frame costs one pass over the living enemy and no component search.
class BotSight {
public:
    explicit BotSight(World& world) : m_world(world) {}

    // Looks at the field again, `dt` seconds after the last look: who is alive and in view,
    // how many of each kind, and how each has moved.
    void look(float dt);
    const std::vector<Foe>& foes() const { return m_foes; }
    int count(FoeKind kind) const { return m_counts[static_cast<int>(kind)]; }
    // The foe whose hit volume is `volume`, if he is still alive and in view.
    const Foe* find(ObjectHandle volume) const;
    // Soldiers told apart so far: once each, however many frames he is seen in.
    std::uint64_t soldiersSeen() const { return m_soldiersSeen; }

private:
    struct Known {
        std::uint32_t generation = 0;
        ZombieController* unit = nullptr;
        FoeKind kind = FoeKind::Foot;
        Vec3 toBody;
        Vec3 last; // where he was at the last look
        std::uint64_t lastLook = 0;
    };
    Known& known(GameObject& volume);

    World& m_world;
    std::vector<GameObject*> m_volumes; // reused each frame
    std::vector<Known> m_known; // by the volume's handle index
    std::vector<Foe> m_foes;
    int m_counts[kFoeKinds] = {};
    std::uint64_t m_soldiersSeen = 0;
    std::uint64_t m_looks = 0;
};

} // namespace palisade
