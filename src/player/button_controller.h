#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;

// The ammunition button's hook: buys belt rounds for the armoury's weapon.
class buttonController final : public Component {
public:
    // The armoury's Gatling cannot be recharged.
    static constexpr int kGatlingChoice = 2;

    static inline Ref<buttonController> instance;

    void AddAmmo();

    void awake() override;
    static void describe(ClassBuilder<buttonController>& c);
};

} // namespace palisade
