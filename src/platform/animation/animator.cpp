#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/state_behaviour.h"
#include "platform/content/content_library.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace palisade {

// JSON null is accepted and means no controller. A value that is not a string and a name the
// lookup does not find are reported in the same way.
const AnimatorAsset* FieldCodec<const AnimatorAsset*>::parse(const nlohmann::json& j, ParseContext& ctx,
                                                             const std::string& ptr) {
    if (j.is_null()) return nullptr;
    const AnimatorAsset* asset = j.is_string() ? ctx.lookup().findAnimator(j.get<std::string>()) : nullptr;
    if (!asset) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
    return asset;
}

void Animator::describe(ClassBuilder<Animator>& c) { c.field("controller", &Animator::controller); }

void Animator::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    if (!controller) return;
    m_machine.emplace(*controller->controller);
    ++m_triggerEpoch;
    m_bound.resize(std::max<std::size_t>(controller->controller->eventCount(), 1));
    // Each state's behaviours become this object's own components.
    InstanceContext none;
    for (const auto& defs : controller->behaviours) {
        std::vector<StateBehaviour*> made;
        for (const ComponentDef& def : defs) {
            std::unique_ptr<Component> c = def.type->create();
            for (const FieldApplier& apply : def.fields) apply(*c, none);
            auto* behaviour = static_cast<StateBehaviour*>(c.get());
            gameObject().addComponent(std::move(c));
            made.push_back(behaviour);
        }
        m_behaviours.push_back(std::move(made));
    }
}

void Animator::onEnable() {
    if (m_machine && !m_registered) {
        world().animation().add(*this);
        m_registered = true;
    }
    m_shown = nullptr; // whatever the renderer shows now, the next step sets the picture
}

// An object switched off and on again (a pooled one handed out anew) starts from the default
// state with the default parameters, whatever it was doing when it went.
void Animator::onDisable() {
    if (m_registered) {
        world().animation().remove(*this);
        m_registered = false;
    }
    // Only the object going inactive starts the machine over; an animator merely switched off
    // stands still where it is.
    if (m_machine && !gameObject().activeInHierarchy()) {
        m_machine->reset();
        ++m_triggerEpoch;
    }
}

// The list holds a raw pointer to this animator, so it must be off the list before it goes; after
// an onDisable the flag is already clear and nothing happens.
void Animator::onDestroy() {
    if (m_registered) {
        world().animation().remove(*this);
        m_registered = false;
    }
}

// -1 stands for both no machine and an unknown name, so a caller that gets 0 or more may use
// m_machine.
int Animator::parameter(std::string_view name) const {
    if (!m_machine) return -1;
    auto index = m_machine->controller().findParameter(name);
    return index ? static_cast<int>(*index) : -1;
}

// A name that belongs to a parameter of another type is ignored, just like an unknown one; the
// other named setters do the same.
void Animator::setBool(std::string_view name, bool value) {
    int p = parameter(name);
    if (p >= 0 && m_machine->controller().parameters()[std::size_t(p)].type == ParameterType::Bool)
        m_machine->setBool(std::size_t(p), value);
}

void Animator::setInteger(std::string_view name, int value) {
    int p = parameter(name);
    if (p >= 0 && m_machine->controller().parameters()[std::size_t(p)].type == ParameterType::Int)
        m_machine->setInteger(std::size_t(p), value);
}

void Animator::setTrigger(std::string_view name) {
    int p = parameter(name);
    if (p >= 0 && m_machine->controller().parameters()[std::size_t(p)].type == ParameterType::Trigger) setTrigger(p);
}

int Animator::triggerIndex(std::string_view name) const {
    if (!m_machine) return -2;
    const int p = parameter(name);
    return p >= 0 && m_machine->controller().parameters()[std::size_t(p)].type == ParameterType::Trigger ? p : -1;
}

bool Animator::isTriggerSet(int index) const {
    return index >= 0 && m_machine && m_machine->isTriggerSet(std::size_t(index));
}

void Animator::resetTrigger(std::string_view name) {
    int p = parameter(name);
    if (p >= 0 && m_machine->controller().parameters()[std::size_t(p)].type == ParameterType::Trigger) {
        m_machine->resetTrigger(std::size_t(p));
        ++m_triggerEpoch;
    }
}

bool Animator::getBool(std::string_view name) const {
    int p = parameter(name);
    return p >= 0 && m_machine->controller().parameters()[std::size_t(p)].type == ParameterType::Bool &&
           m_machine->getBool(std::size_t(p));
}

int Animator::getInteger(std::string_view name) const {
    int p = parameter(name);
    if (p < 0 || m_machine->controller().parameters()[std::size_t(p)].type != ParameterType::Int) return 0;
    return m_machine->getInteger(std::size_t(p));
}

bool Animator::isTriggerSet(std::string_view name) const {
    int p = parameter(name);
    return p >= 0 && m_machine->controller().parameters()[std::size_t(p)].type == ParameterType::Trigger &&
           m_machine->isTriggerSet(std::size_t(p));
}

std::string_view Animator::currentStateName() const {
    if (!m_machine) return {};
    return m_machine->controller().states()[m_machine->currentState()].name;
}

void Animator::step(float dt) {
    // A picture already shown that a clock-only step cannot change needs no look.
    if (m_shown && m_machine->stepClockOnly(dt)) return;
    m_machine->update(dt, *this);
    showFrame();
}

// Frames are told apart by address, so a picture that stays costs no look at its name.
void Animator::showFrame() {
    const AnimationFrame& frame = m_machine->currentFrame();
    if (!m_renderer || &frame == m_shown) return;
    m_renderer->sprite.name = frame.sprite;
    m_shown = &frame;
    ++m_work.spriteWrites;
}

void Animator::onStateEnter(std::size_t state) {
    ++m_triggerEpoch; // the transition taken may have used triggers up
    if (state >= m_behaviours.size()) return;
    for (StateBehaviour* b : m_behaviours[state]) b->onStateEnter(*this, state, 0);
}

void Animator::onClipEvent(const AnimationEvent& event) {
    OpArg arg;
    switch (event.argumentType) {
    case EventArgumentType::Int: arg = OpArg::ofInt(event.intArgument); break;
    case EventArgumentType::Float: arg = OpArg::ofFloat(event.floatArgument); break;
    case EventArgumentType::String: arg = OpArg::ofString(event.stringArgument); break;
    case EventArgumentType::None: break;
    }
    // Every component of the object that describes the operation gets the call. Components
    // are never taken off an object, so the bound ones stay valid; a call may add more, which
    // only the next firing binds.
    const BoundEvent& bound = bind(event);
    for (std::size_t i = 0; i < bound.calls.size(); ++i) {
        const auto [component, op] = bound.calls[i];
        op->call(*component, arg);
    }
}

Animator::BoundEvent& Animator::bind(const AnimationEvent& event) {
    BoundEvent& bound = m_bound[event.id < m_bound.size() ? event.id : 0];
    const GameObject& o = gameObject();
    if (bound.event == &event && bound.componentsSeen == o.components().size()) return bound;
    bound.event = &event;
    bound.componentsSeen = o.components().size();
    bound.calls.clear();
    for (const std::unique_ptr<Component>& c : o.components()) {
        if (!c->type()) continue;
        if (const OperationInfo* op = c->type()->operation(event.function)) bound.calls.emplace_back(c.get(), op);
    }
    ++m_work.eventBindings;
    return bound;
}

} // namespace palisade
