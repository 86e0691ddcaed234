#pragma once

#include <string>

#include "platform/objects/field_codec.h"
#include "platform/objects/object_ref.h"
#include "platform/objects/op_arg.h"

namespace palisade {

class ComponentType;
struct OperationInfo;

// A button's (or any event's) call of a named operation on a component of some object.
// Checked when the content loads: the target object must carry the component, and the
// component must describe the operation.
struct Binding {
    ObjectRef target;
    const ComponentType* component = nullptr;
    const OperationInfo* operation = nullptr;
    OpArg argument;

    // Calls the operation; does nothing once the target object is gone or lacks the component.
    void invoke() const;
};

struct ParsedBinding {
    NodeRef target;
    const ComponentType* component = nullptr;
    const OperationInfo* operation = nullptr;
    OpArg argument;
};

template <> struct FieldCodec<Binding> {
    using Parsed = ParsedBinding;
    static constexpr const char* expected = "a binding {\"target\", \"component\", \"operation\"}";
    static ParsedBinding parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
    static Binding resolve(const ParsedBinding& p, const InstanceContext& ic);
};

} // namespace palisade
