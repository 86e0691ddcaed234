#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/objects/object_template.h"
#include "platform/objects/op_arg.h"

namespace palisade {

class Component;
class ParseContext;

// One set-up field: how to check its JSON and turn it into an assignment.
struct FieldInfo {
    std::string name;
    std::string expected; // what the JSON must be, for error messages ("a number", ...)
    // A reference (an object, a component, a template) the component cannot work without: content
    // must give it, and never as null.
    bool required = false;
    std::function<FieldApplier(const nlohmann::json&, ParseContext&, const std::string& pointer)> parse;
};

// One named operation that buttons, clip events and timers may call.
struct OperationInfo {
    std::string name;
    OpArg::Kind argument = OpArg::Kind::None;
    std::function<void(Component&, const OpArg&)> call;
};

// A component class's self-description: its name, how to make one, its set-up fields and
// its named operations. Content loading, bindings and timers all go through it.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index cppType, std::function<std::unique_ptr<Component>()> factory)
        : m_name(std::move(name)), m_cppType(cppType), m_factory(std::move(factory)) {}

    const std::string& name() const { return m_name; }
    std::type_index cppType() const { return m_cppType; }
    std::unique_ptr<Component> create() const;

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return m_fields; }
    const std::vector<OperationInfo>& operations() const { return m_operations; }
    // True when this type is `other` or was described as deriving from it.
    bool isA(const ComponentType& other) const;
    bool isA(std::type_index other) const;

    void addField(FieldInfo field);
    void addOperation(OperationInfo op);
    void addBase(std::type_index base) { m_bases.push_back(base); }

    // Whether the class has an every-frame hook (update) and an after-frame one (lateUpdate)
    // of its own; the world walks only the components that do.
    bool updates() const { return m_updates; }
    bool lateUpdates() const { return m_lateUpdates; }
    // Whether it has a contact hook (onTriggerEnter or onTriggerExit) of its own; the physics
    // hands contacts only to the components that do.
    bool hearsContacts() const { return m_hearsContacts; }
    void setContactHooks(bool hears) { m_hearsContacts = hears; }
    // Whether the class presents the game (HUD, panels, menus) rather than plays it: its
    // start-up and frame hooks run in frozen frames too, when every other class's are held.
    bool runsWhileFrozen() const { return m_runsWhileFrozen; }
    void setRunsWhileFrozen() { m_runsWhileFrozen = true; }
    void setFrameHooks(bool updates, bool lateUpdates) {
        m_updates = updates;
        m_lateUpdates = lateUpdates;
    }

private:
    std::string m_name;
    std::type_index m_cppType;
    std::function<std::unique_ptr<Component>()> m_factory;
    std::vector<FieldInfo> m_fields;
    std::vector<OperationInfo> m_operations;
    std::vector<std::type_index> m_bases;
    bool m_updates = true;
    bool m_lateUpdates = true;
    bool m_hearsContacts = true;
    bool m_runsWhileFrozen = false;
};

} // namespace palisade
