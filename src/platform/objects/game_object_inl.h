#pragma once

// Template members of GameObject; included at the end of game_object.h. They need Component's
// definition only where they are used, with a component class whose header brings it.
#include <type_traits>
#include <typeinfo>

namespace palisade {

namespace detail {
// Whether `c`'s own type is T. A template of its own, so that the type of `c` need only be
// complete where it is used: this header may be read before Component's definition.
template <class T, class C> bool hasOwnType(const C& c) { return typeid(c) == typeid(T); }
} // namespace detail

// Nothing derives from a final class, so a component is one exactly when its own type is that
// class: comparing types spares the full cast search, which a shot hitting a crowd (each unit
// looks for the shot's controller) would otherwise pay per component per contact.
template <class T> T* GameObject::getComponent() const {
    for (const auto& c : m_components) {
        if constexpr (std::is_final_v<T>) {
            if (detail::hasOwnType<T>(*c)) return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T> void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const GameObject* child : m_children) child->getComponentsInChildren(out, includeInactive);
}

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    addComponent(std::move(component));
    return ref;
}

} // namespace palisade
