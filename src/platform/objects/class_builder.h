#pragma once

#include <array>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/objects/component_type.h"
#include "platform/objects/field_codec.h"
#include "platform/objects/game_object.h"

namespace palisade {

// Only named here: every description is written where its class is defined, so the files that
// instantiate these templates see Component already, and a file that only fills a registry or
// parses content is not rebuilt whenever Component changes.
class Component;

// Marks a reference field that content may leave out or set to null: the component copes with
// nothing there. Every other reference field is required.
struct MayBeEmpty {};
inline constexpr MayBeEmpty kMayBeEmpty{};

// Whether a field names another object, component or template (or is a list of such).
template <class M> struct IsReferenceField : std::false_type {};
template <class C> struct IsReferenceField<Ref<C>> : std::true_type {};
template <> struct IsReferenceField<ObjectRef> : std::true_type {};
template <> struct IsReferenceField<const ObjectTemplate*> : std::true_type {};
template <class M> struct IsReferenceField<std::vector<M>> : IsReferenceField<M> {};

// What one item of a field is: the field itself, or the items of a list.
template <class M> struct FieldItem { using type = M; };
template <class M> struct FieldItem<std::vector<M>> { using type = M; };

// Refuses a null where a required reference belongs, alone or as an item of a list.
void refuseEmpty(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr, const char* expected);

// Writes one component class's self-description. Each class has
//
//     static void describe(ClassBuilder<ZombieController>& c) {
//         c.field("zombieHealth", &ZombieController::zombieHealth);
//         c.op("DealDamage", &ZombieController::DealDamage);
//     }
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ComponentType& type) : m_type(type) {}

    // A set-up field that content may give a value. A reference field (another object, a
    // component on one, a template, or a list of them) is required: content must name what it
    // refers to, and a null is refused.
    template <class M> ClassBuilder& field(std::string name, M T::*member) {
        return addField(std::move(name), member, IsReferenceField<M>::value);
    }
    // A reference field that may be left out or null; the component copes with nothing there.
    template <class M> ClassBuilder& field(std::string name, M T::*member, MayBeEmpty) {
        static_assert(IsReferenceField<M>::value, "only reference fields are required or may be empty");
        return addField(std::move(name), member, false);
    }
    // One element of a fixed-size array member as its own set-up field, for numbered
    // families ("Lock2" ... "Lock32") that the code walks by number.
    template <class M, std::size_t N>
    ClassBuilder& element(std::string name, std::array<M, N> T::*member, std::size_t index) {
        FieldInfo info;
        info.name = std::move(name);
        info.expected = FieldCodec<M>::expected;
        info.required = IsReferenceField<M>::value;
        info.parse = [member, index](const nlohmann::json& j, ParseContext& ctx,
                                     const std::string& ptr) -> FieldApplier {
            if (IsReferenceField<M>::value) refuseEmpty(j, ctx, ptr, FieldCodec<M>::expected);
            auto parsed = FieldCodec<M>::parse(j, ctx, ptr);
            return [member, index, parsed](Component& c, const InstanceContext& ic) {
                (static_cast<T&>(c).*member).at(index) = FieldCodec<M>::resolve(parsed, ic);
            };
        };
        m_type.addField(std::move(info));
        return *this;
    }

    // A number field that only makes sense within [low, high] (a health, a time, a speed, a cost):
    // content outside it is refused, so a typo cannot stall or break a battle.
    template <class M> ClassBuilder& field(std::string name, M T::*member, M low, M high) {
        static_assert(std::is_same_v<M, int> || std::is_same_v<M, float>, "ranges are for int and float fields");
        FieldInfo info;
        info.name = std::move(name);
        info.expected = FieldCodec<M>::expected;
        info.parse = [member, low, high](const nlohmann::json& j, ParseContext& ctx,
                                         const std::string& ptr) -> FieldApplier {
            const M parsed = FieldCodec<M>::parse(j, ctx, ptr);
            if (parsed < low || parsed > high)
                ctx.fail(ptr, std::string(std::is_same_v<M, int> ? "expected a whole number from "
                                                                 : "expected a number from ") +
                                  rangeEnd(low) + " to " + rangeEnd(high) + ", found " + describeJson(j));
            return [member, parsed](Component& c, const InstanceContext&) { static_cast<T&>(c).*member = parsed; };
        };
        m_type.addField(std::move(info));
        return *this;
    }

    // A position, offset or size field whose every coordinate must lie within [low, high].
    ClassBuilder& field(std::string name, Vec2 T::*member, float low, float high) {
        return boundedVector(std::move(name), member, low, high);
    }
    ClassBuilder& field(std::string name, Vec3 T::*member, float low, float high) {
        return boundedVector(std::move(name), member, low, high);
    }

    // A named operation without an argument, or with one int, float, bool or string.
    ClassBuilder& op(std::string name, void (T::*fn)()) {
        return add(std::move(name), OpArg::Kind::None,
                   [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    ClassBuilder& op(std::string name, void (T::*fn)(int)) {
        return add(std::move(name), OpArg::Kind::Int,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i); });
    }
    ClassBuilder& op(std::string name, void (T::*fn)(float)) {
        return add(std::move(name), OpArg::Kind::Float,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.f); });
    }
    ClassBuilder& op(std::string name, void (T::*fn)(bool)) {
        return add(std::move(name), OpArg::Kind::Int,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i != 0); });
    }
    ClassBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
        return add(std::move(name), OpArg::Kind::String,
                   [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); });
    }
    // Any callable taking (T&, const OpArg&), for numbered families that share one body.
    template <class F> ClassBuilder& opWith(std::string name, OpArg::Kind arg, F fn) {
        return add(std::move(name), arg, [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a); });
    }

    // Marks a class that presents the game rather than plays it (a HUD counter, a panel, a
    // menu): it keeps running while game time stands still. Nothing such a class does may
    // change the battle, or a pause would.
    ClassBuilder& runsWhileFrozen() {
        m_type.setRunsWhileFrozen();
        return *this;
    }

    // Takes over the fields and operations of a base class B, which must describe itself too.
    template <class B> ClassBuilder& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        m_type.addBase(std::type_index(typeid(B)));
        ClassBuilder<B> base(m_type);
        B::describe(base);
        return *this;
    }

private:
    // `reference`: a reference that may not be empty. A list of them may be left out (it then
    // holds nothing), but not hold a null.
    template <class M> ClassBuilder& addField(std::string name, M T::*member, bool reference) {
        using Item = typename FieldItem<M>::type;
        FieldInfo info;
        info.name = std::move(name);
        info.expected = FieldCodec<M>::expected;
        info.required = reference && std::is_same_v<M, Item>;
        info.parse = [member, reference](const nlohmann::json& j, ParseContext& ctx,
                                         const std::string& ptr) -> FieldApplier {
            if (reference) refuseEmpty(j, ctx, ptr, FieldCodec<Item>::expected);
            auto parsed = FieldCodec<M>::parse(j, ctx, ptr);
            return [member, parsed](Component& c, const InstanceContext& ic) {
                static_cast<T&>(c).*member = FieldCodec<M>::resolve(parsed, ic);
            };
        };
        m_type.addField(std::move(info));
        return *this;
    }
    template <class V> ClassBuilder& boundedVector(std::string name, V T::*member, float low, float high) {
        FieldInfo info;
        info.name = std::move(name);
        info.expected = FieldCodec<V>::expected;
        info.parse = [member, low, high](const nlohmann::json& j, ParseContext& ctx,
                                         const std::string& ptr) -> FieldApplier {
            const V parsed = FieldCodec<V>::parse(j, ctx, ptr);
            refuseOutside(j, ctx, ptr, low, high);
            return [member, parsed](Component& c, const InstanceContext&) { static_cast<T&>(c).*member = parsed; };
        };
        m_type.addField(std::move(info));
        return *this;
    }
    static std::string rangeEnd(int v) { return std::to_string(v); }
    static std::string rangeEnd(float v) {
        std::string text = std::to_string(v); // "0.500000": trim the zeros a designer never wrote
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    ClassBuilder& add(std::string name, OpArg::Kind arg, std::function<void(Component&, const OpArg&)> call) {
        m_type.addOperation(OperationInfo{std::move(name), arg, std::move(call)});
        return *this;
    }
    ComponentType& m_type;
};

template <class T>
NodeRef FieldCodec<Ref<T>>::parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    const std::optional<std::string> path = parsePathText(j, ctx, ptr, expected);
    if (!path) return NodeRef{};
    return ctx.requestPath(*path, ptr, std::type_index(typeid(T)), {});
}

template <class T> Ref<T> FieldCodec<Ref<T>>::resolve(const NodeRef& p, const InstanceContext& ic) {
    int i = *p.index;
    if (i < 0) return Ref<T>();
    return Ref<T>(ic.objects[static_cast<std::size_t>(i)]->template getComponent<T>());
}

} // namespace palisade
