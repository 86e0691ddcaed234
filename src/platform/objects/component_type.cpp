/*
 * Looks up a component class's fields, operations and bases by scanning short lists, and keeps
 * names unique as they are registered: a repeated field throws, a repeated operation replaces the
 * earlier one.
 */
#include "platform/objects/component_type.h"

#include <stdexcept>

#include "platform/objects/component.h"

namespace palisade {

std::unique_ptr<Component> ComponentType::create() const { return m_factory(); }

// The result points into m_fields, so a later addField may leave it dangling; null when the name
// is unknown.
const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const auto& f : m_fields)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view name) const {
    for (const auto& op : m_operations)
        if (op.name == name) return &op;
    return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const { return isA(other.m_cppType); }

bool ComponentType::isA(std::type_index other) const {
    if (other == m_cppType) return true;
    // Bases are not searched for bases of their own: an indirect base matches only if addBase was
    // given it too.
    for (auto base : m_bases)
        if (base == other) return true;
    return false;
}

void ComponentType::addField(FieldInfo field) {
    if (this->field(field.name)) throw std::logic_error(m_name + " describes field " + field.name + " twice");
    m_fields.push_back(std::move(field));
}

void ComponentType::addOperation(OperationInfo op) {
    // A class may redefine an operation it inherited; the latest description wins.
    for (auto& existing : m_operations) {
        if (existing.name == op.name) {
            existing = std::move(op);
            return;
        }
    }
    m_operations.push_back(std::move(op));
}

} // namespace palisade
