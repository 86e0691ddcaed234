#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/object_handle.h"
#include "platform/objects/transform.h"

namespace palisade {

class Component;
class World;

// A thing in a scene: name, tag, layer, active flag, placement in a hierarchy, and the
// components that give it behaviour. Objects are owned by their World and reached through
// handles; a GameObject pointer is only good until the object is destroyed.
class GameObject {
public:
    GameObject(World& world, ObjectHandle handle, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *m_world; }
    ObjectHandle handle() const { return m_handle; }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    // Tags compare whole and case-sensitively.
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer);

    // The object's own flag; it is active in the scene only when every ancestor is too.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs the enable hooks of the subtree, deactivating the disable hooks and
    // ends every timed sequence of its components. Runs at once, even mid-frame.
    void setActive(bool active);
    // Marks a one-off copy (an effect or a coin left for one event) that nothing switches on
    // again: switching it off destroys it at the end of the frame, so spent copies do not pile up.
    void destroyWhenSwitchedOff() { m_destroyWhenOff = true; }

    // Placement relative to the parent.
    const Transform& local() const { return m_local; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec3 s);
    // Placement in the world.
    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    Affine worldMatrix() const;
    // Moves along the object's own rotated axes (scale not applied).
    void translateLocal(Vec3 delta);
    // Grows whenever the world placement or the layer of this object may have changed: a change
    // of its own placement, layer or parent, or of any ancestor's placement. Equal stamps mean
    // nothing moved in between, so a cache of the placement needs no recomputing.
    std::uint64_t placementStamp() const {
        std::uint64_t stamp = m_placed;
        for (const GameObject* p = m_parent; p; p = p->m_parent) stamp = p->m_placed > stamp ? p->m_placed : stamp;
        return stamp;
    }

    GameObject* parent() const { return m_parent; }
    // The topmost ancestor; the object itself when it has no parent.
    GameObject* root();
    const std::vector<GameObject*>& children() const { return m_children; }
    // Re-parents, keeping the local placement; nullptr makes it a root object. False, and
    // nothing changes, when `parent` lies inside this object's own subtree (the hierarchy
    // would loop). An object already marked for destruction still goes at the end of the
    // frame wherever it is moved.
    [[nodiscard]] bool setParent(GameObject* parent);
    GameObject* findChild(std::string_view name) const;

    bool isPendingDestroy() const { return m_pendingDestroy; }
    bool survivesSceneLoads() const { return m_keepAcrossScenes; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // On this object or the nearest ancestor that has one.
    template <class T> T* getComponentInParent() const;
    // On this object and its descendants, depth first; inactive ones only when asked.
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    // Adds a component built by the caller; the world runs its hooks when due.
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args> T& addComponent(Args&&... args);

private:
    friend class World;

    // What the frame reads of every object, whether it does anything or not (is it active,
    // where is it, has it moved), sits together at the front; names and the rest follow.
    World* m_world;
    bool m_activeInHierarchy = false; // set by the world once the object joins the scene
    bool m_activeSelf = true;
    bool m_pendingDestroy = false;
    bool m_dying = false; // destruction hooks have run; nothing may activate it again
    int m_layer = 0;
    GameObject* m_parent = nullptr;
    // Changes take a fresh value of one clock for every object, so the largest stamp along the
    // parent chain grows whenever anything on it changes, a change of parent included.
    void moved();
    std::uint64_t m_placed = 0;
    Transform m_local;
    ObjectHandle m_handle;
    bool m_forgotten = false; // gone from the world; its list entries await removal
    bool m_keepAcrossScenes = false;
    bool m_destroyWhenOff = false;
    bool m_inScene = false;
    std::uint64_t m_serial = 0; // creation order, for look-ups that return the earliest
    std::string m_name;
    std::string m_tag = "Untagged";
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace palisade

#include "platform/objects/game_object_inl.h"
