#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animator_state_machine.h"
#include "platform/objects/component.h"
#include "platform/objects/field_codec.h"

namespace palisade {

class AnimatorAsset;
class SpriteRenderer;
class StateBehaviour;
struct OperationInfo;
template <class T> class ClassBuilder;

template <> struct FieldCodec<const AnimatorAsset*> : PlainCodec<const AnimatorAsset*> {
    static constexpr const char* expected = "the name of an animator under content/animations";
    static const AnimatorAsset* parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr);
};

// Plays an animation state machine on its object: sets the object's sprite from the current
// clip frame, runs the entered states' behaviours, and calls clip events as operations by
// name on the object's components. Parameters the machine does not define are ignored.
class Animator final : public Component, private AnimationListener {
public:
    const AnimatorAsset* controller = nullptr;

    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setTrigger(std::string_view name);
    // For triggers fired every frame: the trigger's place, looked up once, and setting it by
    // that place. -1 when the machine has no trigger of that name; -2 while there is no
    // machine yet (ask again later). Setting -1 or -2 does nothing.
    int triggerIndex(std::string_view name) const;
    void setTrigger(int index) {
        if (index < 0 || !m_machine) return;
        ++m_work.triggerLooks;
        if (m_machine->isTriggerSet(std::size_t(index))) return;
        m_machine->setTrigger(std::size_t(index));
        ++m_work.triggersSet;
    }
    // For a trigger kept set every frame while something holds (a soldier striking): the same
    // as setTrigger(index), but the machine is looked at only when it may have used a trigger
    // up since `seen` was taken (it entered a state, or triggers were reset), so once per use
    // rather than once per frame. `seen` is the caller's, 0 to begin with.
    void keepTriggerSet(int index, std::uint32_t& seen) {
        if (seen == m_triggerEpoch) return;
        setTrigger(index);
        seen = m_triggerEpoch;
    }
    bool isTriggerSet(int index) const;
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    // Name of the current state, for tests and debugging.
    std::string_view currentStateName() const;

    // What the frames have cost so far, for tests and benchmarks: sprite names written to the
    // renderer (once per change of picture), clip events bound to operations by name (once per
    // event and object), triggers set that were not already set, and the looks at a trigger's
    // value that setting one by its place took.
    struct Work {
        std::uint64_t spriteWrites = 0;
        std::uint64_t eventBindings = 0;
        std::uint64_t triggersSet = 0;
        std::uint64_t triggerLooks = 0;
    };
    const Work& work() const { return m_work; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Called by the animation system once per frame.
    void step(float dt);

    static void describe(ClassBuilder<Animator>& c);

private:
    friend class AnimationSystem;
    void onStateEnter(std::size_t state) override;
    void onClipEvent(const AnimationEvent& event) override;
    int parameter(std::string_view name) const;

    // The operations a clip event calls on this object, found by name the first time the event
    // fires and again only if the object gained components since.
    struct BoundEvent {
        const AnimationEvent* event = nullptr;
        std::size_t componentsSeen = 0;
        std::vector<std::pair<Component*, const OperationInfo*>> calls;
    };
    BoundEvent& bind(const AnimationEvent& event);
    void showFrame();

    // What every frame's step reads first, the machine in place rather than a block of its own.
    const AnimationFrame* m_shown = nullptr; // the frame whose sprite the renderer has from us
    // Grows whenever the machine may have cleared a trigger: a state entered (its transition
    // may have used triggers up), triggers reset, the machine started over or made.
    std::uint32_t m_triggerEpoch = 1;
    SpriteRenderer* m_renderer = nullptr;
    std::optional<AnimatorStateMachine> m_machine;
    Work m_work;
    std::vector<BoundEvent> m_bound; // by event id
    std::vector<std::vector<StateBehaviour*>> m_behaviours;
    bool m_registered = false;
    std::size_t m_systemIndex = 0; // where the animation system keeps it while registered
};

} // namespace palisade
