#pragma once

#include <vector>

#include "platform/objects/binding.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// What Esc does while its object is the topmost screen or panel of the menu: usually what the
// panel's own Back or Close button does. EscapeKey makes the call.
class BackKey final : public Component {
public:
    std::vector<Binding> onBack;

    void back();
    static void describe(ClassBuilder<BackKey>& c);
};

} // namespace palisade
