#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animator_state_machine.h"
#include "platform/objects/component.h"
#include "platform/objects/field_codec.h"

namespace palisade {

class AnimatorAsset;
class SpriteRenderer;
class StateBehaviour;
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
    void setTrigger(int index);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    // Name of the current state, for tests and debugging.
    std::string_view currentStateName() const;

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

    std::unique_ptr<AnimatorStateMachine> m_machine;
    std::vector<std::vector<StateBehaviour*>> m_behaviours;
    SpriteRenderer* m_renderer = nullptr;
    bool m_registered = false;
    std::size_t m_systemIndex = 0; // where the animation system keeps it while registered
};

} // namespace palisade
