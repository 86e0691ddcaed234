/*
 * Owns the component descriptions in one list, with two maps of plain pointers into it for lookup
 * by name and by C++ type. A failed lookup gives null.
 */
#include "platform/objects/type_registry.h"

#include <algorithm>
#include <stdexcept>

namespace palisade {

ComponentType& TypeRegistry::insert(std::unique_ptr<ComponentType> type) {
    if (m_byName.count(type->name())) throw std::logic_error("component class " + type->name() + " registered twice");
    ComponentType& ref = *type;
    m_byName[ref.name()] = &ref;
    // emplace keeps an existing entry, so a C++ type registered under two names is found by type
    // as the first.
    m_byType.emplace(ref.cppType(), &ref);
    // Only ownership moves here; the description stays at its address, so the pointers in both
    // maps remain valid.
    m_types.push_back(std::move(type));
    return ref;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& t : m_types) out.push_back(t->name());
    std::sort(out.begin(), out.end());
    return out;
}

void TypeRegistry::addTag(std::string tag) {
    if (!knowsTag(tag)) m_tags.push_back(std::move(tag));
}

bool TypeRegistry::knowsTag(std::string_view tag) const {
    return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

// Scans the classes in registration order and stops at the first match.
bool TypeRegistry::knowsOperation(std::string_view name) const {
    return std::any_of(m_types.begin(), m_types.end(), [&](const auto& t) { return t->operation(name) != nullptr; });
}

} // namespace palisade
