#pragma once

#include <string_view>

#include "platform/objects/game_object.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "platform/time/sequence_runner.h"

namespace palisade {

class Collider;
class ComponentType;
class World;

// Behaviour attached to a game object. The world calls the hooks below at fixed moments
// (see Engine::runFrame for the order within a frame):
//
//   awake      once, the first time the object is active in the scene (at creation for
//              objects that start active, else at their first activation)
//   onEnable   each time the component becomes active and enabled (right after awake)
//   start      once, before the component's first update
//   update     every frame while active and enabled
//   lateUpdate every frame, after every component's update and the animation step
//   onTriggerEnter / onTriggerExit   a trigger volume of this object began / ended touching another
//   onDisable  each time it stops being active and enabled (before destruction too)
//   onDestroy  once, when the object is destroyed (only if awake ran)
//
// In a frozen frame (game time at scale 0) start, update and lateUpdate are held for every
// class not described as running while frozen; awake, onEnable and onDisable always run.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_object; }
    World& world() const { return m_object->world(); }

    bool enabled() const { return m_enabled; }
    // Disabling runs onDisable but leaves running sequences alone (deactivating the object ends them).
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_enabled && m_object->activeInHierarchy(); }
    // Whether start has run: between awake and start a component is set up only halfway.
    bool started() const { return m_started; }

    // The self-description this component was created from; null for ad-hoc test components.
    const ComponentType* type() const { return m_type; }
    // Whether contacts are handed to it: its class has a contact hook of its own.
    bool hearsContacts() const { return m_hearsContacts; }
    // Whether its hooks run in frozen frames (see ClassBuilder::runsWhileFrozen).
    bool runsWhileFrozen() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Timed sequences, owned by this component; they end when the object is deactivated.
    // An object that is not active starts none (the sequence does not run; the id is null).
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Calls of one of this component's named operations on game time. They keep ticking while
    // the object is inactive; the operation decides whether to act.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float firstDelay, float period);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

private:
    friend class World;
    friend class GameObject;
    friend class SequenceRunner;
    friend class TimerQueue;
    friend class ComponentWalk;
    GameObject* m_object = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledHooked = false; // onEnable ran and onDisable has not yet
    bool m_destroyed = false;
    bool m_hearsContacts = true; // its class has a contact hook of its own (or is not described)
    std::uint8_t m_walks = 0; // the per-frame walks it belongs in, by their bits
    std::uint8_t m_walksHeld = 0; // the walks that hold it now
    std::uint64_t m_order = 0; // when it joined the world: the walks keep this order
    // Heads of this component's chains in the sequence runner and the timer queue (0: none),
    // so ending what a component owns costs what it owns, not what the whole game runs.
    std::uint32_t m_firstSequence = 0;
    std::uint32_t m_firstTimer = 0;
};

} // namespace palisade

namespace palisade {

template <class T> Ref<T>::Ref(T* component)
    : m_object(component ? &component->gameObject() : nullptr), m_component(component) {}

} // namespace palisade
