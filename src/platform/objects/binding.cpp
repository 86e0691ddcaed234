/*
 * Turns a JSON binding into a callable operation in stages. parse() checks the names against the
 * registered types and requests the target by path, resolve() later swaps that reference for an
 * object of the instance, and invoke() looks the component up on that object at every call. The
 * component and operation pointers are borrowed, so what they point to must outlive the binding.
 */
#include "platform/objects/binding.h"

#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/content/json_file.h"
#include "platform/objects/component.h"
#include "platform/objects/component_type.h"
#include "platform/objects/type_registry.h"

namespace palisade {

void Binding::invoke() const {
    GameObject* o = target.get();
    if (!o || !component || !operation) return;
    for (const auto& c : o->components()) {
        // The operation casts the component to its class unchecked, so this test must come first.
        // A derived class matches too, and only the first match in the object's list is called.
        if (c->type() && c->type()->isA(*component)) {
            operation->call(*c, argument);
            return;
        }
    }
}

ParsedBinding FieldCodec<Binding>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_object()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
    if (auto unknown = findUnknownKey(j, {"target", "component", "operation", "int", "float", "string"}))
        ctx.fail(pointerJoin(ptr, unknown->key), unknown->expected);
    ParsedBinding b;
    if (!j.contains("component") || !j["component"].is_string())
        ctx.fail(pointerJoin(ptr, "component"), "expected the name of a component class");
    const std::string typeName = j["component"].get<std::string>();
    // The class is found first because the operation is looked up in it. The code below relies on
    // fail() not returning, since it dereferences this pointer.
    b.component = ctx.lookup().types().find(typeName);
    if (!b.component)
        ctx.fail(pointerJoin(ptr, "component"), "expected the name of a component class, found \"" + typeName + "\"");
    if (!j.contains("operation") || !j["operation"].is_string())
        ctx.fail(pointerJoin(ptr, "operation"), "expected the name of an operation of " + typeName);
    const std::string opName = j["operation"].get<std::string>();
    b.operation = b.component->operation(opName);
    if (!b.operation)
        ctx.fail(pointerJoin(ptr, "operation"), "expected an operation of " + typeName + ", found \"" + opName + "\"");
    const std::string target = j.contains("target")
                                   ? FieldCodec<std::string>::parse(j["target"], ctx, pointerJoin(ptr, "target"))
                                   : std::string(".");
    b.target = ctx.requestPath(target, pointerJoin(ptr, "target"), b.component->cppType(), typeName);
    // If several argument keys are given, the last one tested wins: {"int": 1, "float": 2.5} keeps
    // 2.5.
    if (j.contains("int")) b.argument = OpArg::ofInt(FieldCodec<int>::parse(j["int"], ctx, pointerJoin(ptr, "int")));
    if (j.contains("float"))
        b.argument = OpArg::ofFloat(FieldCodec<float>::parse(j["float"], ctx, pointerJoin(ptr, "float")));
    if (j.contains("string"))
        b.argument = OpArg::ofString(FieldCodec<std::string>::parse(j["string"], ctx, pointerJoin(ptr, "string")));
    return b;
}

Binding FieldCodec<Binding>::resolve(const ParsedBinding& p, const InstanceContext& ic) {
    Binding b;
    // The index must be filled in by now. A negative one leaves the target empty, and invoke()
    // then does nothing.
    int i = *p.target.index;
    if (i >= 0) b.target = ObjectRef(ic.objects[static_cast<std::size_t>(i)]);
    b.component = p.component;
    b.operation = p.operation;
    b.argument = p.argument;
    return b;
}

} // namespace palisade
