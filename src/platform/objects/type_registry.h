#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/objects/class_builder.h"
#include "platform/objects/component_type.h"

namespace palisade {

class Collider;
class Component;

// Every component class the content may name, by name and by C++ type. Filled once at
// start-up by each subsystem's register function; read-only afterwards.
class TypeRegistry {
public:
    // Registers T under `name`, described by T::describe(ClassBuilder<T>&).
    template <class T> ComponentType& add(std::string name);

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    template <class T> const ComponentType* find() const { return find(std::type_index(typeid(T))); }
    std::vector<std::string> names() const;

    // Tags are part of the code's vocabulary too: content may only give an object a tag that some
    // component looks for, or "Untagged", so a misspelt tag is refused instead of never matching.
    void addTag(std::string tag);
    bool knowsTag(std::string_view tag) const;
    // True when some registered class describes an operation of that name.
    bool knowsOperation(std::string_view name) const;

private:
    ComponentType& insert(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> m_types;
    std::unordered_map<std::string, ComponentType*> m_byName;
    std::unordered_map<std::type_index, ComponentType*> m_byType;
    std::vector<std::string> m_tags{"Untagged"};
};

template <class T> ComponentType& TypeRegistry::add(std::string name) {
    auto type = std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(T)),
                                                [] { return std::unique_ptr<Component>(new T()); });
    ClassBuilder<T> builder(*type);
    T::describe(builder);
    // A class that keeps the base's empty hook need not be called every frame for it.
    type->setFrameHooks(!std::is_same_v<decltype(&T::update), void (Component::*)()>,
                        !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>);
    type->setContactHooks(!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)> ||
                          !std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>);
    return insert(std::move(type));
}

} // namespace palisade
