#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/objects/component_walk.h"
#include "platform/objects/game_object.h"
#include "platform/objects/object_template.h"
#include "platform/objects/services.h"

namespace palisade {

class ObjectTemplate;

// The objects of the running scenes and their lifecycle. Creating an object takes effect at
// once (its awake and onEnable hooks run before the call returns), but a component only
// joins the per-frame walks at the next start-up phase, and destruction is deferred to the
// end of the frame, so no walk ever sees the object list change under it.
class World {
public:
    explicit World(const Services& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Engine facilities.
    GameTime& time() const { return *m_services.time; }
    Random& random() const { return *m_services.random; }
    // Chance for what only sounds different (which of a cue's clips plays): its own stream,
    // so a button's click or a muted sound can never change how a battle goes.
    Random& soundRandom() const { return *m_services.soundRandom; }
    SequenceRunner& sequences() const { return *m_services.sequences; }
    TimerQueue& timers() const { return *m_services.timers; }
    PhysicsSystem& physics() const { return *m_services.physics; }
    AnimationSystem& animation() const { return *m_services.animation; }
    AudioOutput& audio() const { return *m_services.audio; }
    InputSource& input() const { return *m_services.input; }
    RewardedVideo& ads() const { return *m_services.ads; }
    SystemShell& shell() const { return *m_services.shell; }
    KeyValueStore& store() const { return *m_services.store; }
    SceneManager& scenes() const { return *m_services.scenes; }
    const TypeRegistry& types() const { return *m_services.types; }
    RunReport& report() const { return *m_services.report; }
    // Null in a world made without content (some engine tests).
    const LinkSettings* links() const { return m_services.links; }

    // Worlds are numbered for the whole run, so references kept in class-wide slots can tell
    // that the world they point into is gone (tests make many worlds in one process).
    std::uint32_t serial() const { return m_serial; }
    static World* bySerial(std::uint32_t serial) {
        const std::vector<World*>& worlds = worldsBySerial();
        return serial < worlds.size() ? worlds[serial] : nullptr;
    }

    // A new empty object, active, at the world origin (or under `parent`).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template's tree; its root is placed at `position`, turned by `rotation`.
    GameObject& instantiate(const ObjectTemplate& tree, Vec3 position, float rotation = 0.0f,
                            GameObject* parent = nullptr);
    // Every root of a scene's tree, placed as the content says.
    std::vector<GameObject*> instantiateAll(const ObjectTemplate& tree);
    // Destroys the object and its children at the end of the frame.
    void destroy(GameObject& object);
    // Keeps a root object (and its children) through scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // The live object behind a handle, or null once it was destroyed. Inline: every reference
    // an object keeps to another is read through it, many times a frame.
    GameObject* get(ObjectHandle handle) const {
        if (handle.isNull() || handle.index >= m_slots.size()) return nullptr;
        const Slot& slot = m_slots[handle.index];
        return slot.generation == handle.generation ? slot.object.get() : nullptr;
    }
    // The first active object with that name, in creation order. A scan of every object:
    // look once and keep a handle rather than look every frame.
    GameObject* find(std::string_view name) const;
    // Calls of find() so far, for tests that check nobody scans by name every frame.
    std::uint64_t nameLookups() const { return m_nameLookups; }
    // The first active object with that tag, in creation order. The fallen of a long battle
    // keep their tag: each is passed over once, not at every look-up.
    GameObject* findWithTag(std::string_view tag) const;
    // Every active object with that tag, in creation order.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Tag list entries the look-ups above have looked at, so far.
    std::uint64_t tagSteps() const { return m_tagSteps; }
    // The first component of that class on an active object, in creation order.
    template <class T> T* findObjectOfType() const;
    std::size_t objectCount() const { return m_objects.size(); }
    const std::vector<GameObject*>& objects() const { return m_objects; }
    // List entries passed over while taking destroyed objects out, so far: the work of
    // destruction, for tests and benchmarks. Only the entries made after the earliest of them
    // are passed over, so a shot made and destroyed costs nothing for the fallen kept before it.
    std::uint64_t removalSteps() const { return m_removalSteps; }
    // Destroyed objects whose memory is still to be handed back (a few hundred go each frame).
    std::size_t objectsAwaitingRelease() const { return m_graveyard.size(); }
    // Entries the every-frame and after-frame walks looked at, so far: what those walks cost,
    // which components of inactive objects must not add to.
    std::uint64_t walkSteps() const { return m_updates.steps() + m_lates.steps(); }

    // Frame phases, called by the engine in the order written in Engine::runFrame. In a
    // `frozen` frame only the components that run while frozen are started and called; the
    // start-ups of the others wait, in order, for the first frame in which time runs.
    void runStartups(bool frozen);
    void runUpdates(bool frozen);
    void runLateUpdates(bool frozen);
    void destroyPending();
    // Destroys every object not kept across scene loads, at once.
    void unloadScene();

private:
    friend class GameObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    // Index = serial; a destroyed world leaves a null. Main thread only, like everything else.
    static std::vector<World*>& worldsBySerial() {
        static std::vector<World*> worlds{nullptr};
        return worlds;
    }

    GameObject& allocate(std::string name);
    // Makes the objects of a tree, with components and field values, running no hook yet.
    InstanceContext buildTree(const ObjectTemplate& tree, GameObject* parent);
    void join(GameObject& object); // a finished subtree enters the scene
    void propagateActive(GameObject& object);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void componentAdded(GameObject& object, Component& component);
    // The component may have become due in the walks it belongs in / may have stopped being.
    void enterWalks(Component& c);
    void leaveWalks();
    void componentEnabledChanged(Component& component);
    void tagChanged(GameObject& object, const std::string& oldTag);
    void destroyNow(GameObject& object);
    void forget(GameObject& object);
    void settleWalks();
    void settleRemovals();
    void destroyQueued();
    // The object has just become active: no look-up may start past it.
    void noteActive(const GameObject& object);
    // Where `object` is, or would go, in a list kept in creation order.
    static std::size_t placeOf(const std::vector<GameObject*>& list, const GameObject& object);
    // Takes `gone` (in creation order, every one in the list) out of the list in one pass
    // over the entries from the earliest of them on; returns where that pass began.
    std::size_t removeFrom(std::vector<GameObject*>& list, const GameObject* const* gone, std::size_t count);

    Services m_services;
    std::uint32_t m_serial;
    std::vector<Slot> m_slots{1}; // slot 0 unused
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<GameObject*> m_objects; // creation order
    // The objects of one tag in creation order. Every object before `firstActive` was inactive
    // when a look-up last passed it, and one of them becoming active moves it back.
    struct Tagged {
        std::vector<GameObject*> objects;
        mutable std::size_t firstActive = 0;
    };
    std::unordered_map<std::string, Tagged> m_byTag;
    mutable std::uint64_t m_tagSteps = 0;
    // Forgotten since the removals were last settled (they still sit in the object and tag
    // lists while it is not empty), and the settling's scratch list.
    std::vector<GameObject*> m_gone;
    std::vector<std::pair<Tagged*, GameObject*>> m_goneByTag;
    // Components due an every-frame / after-frame hook of their own, in the order they joined.
    static constexpr std::uint8_t kUpdateWalk = 1, kLateWalk = 2;
    ComponentWalk m_updates{kUpdateWalk};
    ComponentWalk m_lates{kLateWalk};
    std::uint64_t m_nextComponentOrder = 1;
    std::vector<Component*> m_startQueue;
    std::vector<ObjectHandle> m_destroyQueue;
    std::vector<GameObject*> m_subtree; // destroyNow's list, reused
    // Objects already destroyed but not yet freed: the walk list still points into them
    // until it is compacted, and a crowd is freed a few hundred objects a frame (or more, for
    // a backlog that large).
    static constexpr std::size_t kReleasedPerFrame = 512;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_removalSteps = 0;
    mutable std::uint64_t m_nameLookups = 0;
    void freeGraveyard();
};

template <class T> T* World::findObjectOfType() const {
    for (GameObject* o : m_objects)
        if (o->activeInHierarchy() && !o->isPendingDestroy())
            if (T* t = o->template getComponent<T>()) return t;
    return nullptr;
}

} // namespace palisade
