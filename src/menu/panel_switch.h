#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Lets the menu's buttons open and close a panel: Show and Hide switch the object it sits on.
class PanelSwitch final : public Component {
public:
    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }
    static void describe(ClassBuilder<PanelSwitch>& c);
};

} // namespace palisade
