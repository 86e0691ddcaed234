#pragma once

#include <cstdint>

#include "platform/objects/object_handle.h"

namespace palisade {

class GameObject;
class World;

// A reference to a game object that reads as empty once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object); // NOLINT: a reference is naturally made from an object
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return m_handle; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.m_handle == b.m_handle; }

private:
    std::uint32_t m_world = 0; // the world's serial: a reference outliving its world reads empty
    ObjectHandle m_handle;
};

// A reference to a component of another object; empty once that object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* component); // NOLINT
    T* get() const { return m_object.get() ? m_component : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* object() const { return m_object.get(); }

private:
    ObjectRef m_object;
    T* m_component = nullptr;
};

} // namespace palisade
